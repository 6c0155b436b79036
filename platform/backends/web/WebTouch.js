// The page half's touch controls (linked with --js-library beside WebPage.js):
// a swipe left or right moves the falling card (a column for every column's
// width the finger travels), a tap changes it to the next card of the deal
// and clicks where it lands (the menus and the dialogs' buttons work by
// touch), a swipe down drops it, a two-finger tap pauses. They reach the game
// as presses of a pad's controls (a swipe the D-pad, a tap the top face
// button, two fingers Start), so the platform's one pad table gives them their
// meaning in play and in menus and dialogs, and nothing moves while paused.
mergeInto(LibraryManager.library, {
    $WebTouch__deps: ['$WebPage'],
    $WebTouch: {
        TAP_TRAVEL: 10,   // CSS pixels a tap may wander
        TAP_MS: 500,      // longer is a press held, not a tap
        SWIPE_TRAVEL: 24, // CSS pixels before a swipe counts
        COLUMN: 50,       // screen pixels of a board column

        // PadControl, in the order platform/Gamepad.h declares it.
        LEFT: 0, RIGHT: 1, UP: 2, DOWN: 3, NORTH: 7, START: 8,

        gesture: null,    // the touch under way: where it began, what it has done

        // A pad's control pressed and released.
        Press: function(control) {
            WebPage.Push([WebPage.PAD_DOWN, 0, 0, 0, 0, 0, 0, control]);
            WebPage.Push([WebPage.PAD_UP, 0, 0, 0, 0, 0, 0, control]);
        },

        // A left click at the touch's place when it lies on the canvas.
        Click: function(touch) {
            var box = WebPage.canvas.getBoundingClientRect();
            if (touch.clientX < box.left || touch.clientX >= box.right || touch.clientY < box.top || touch.clientY >= box.bottom) return;
            var at = WebPage.Point(touch);
            WebPage.Push([WebPage.MOUSE_MOVE, 0, 0, 0, at[0], at[1], 0]);
            WebPage.Push([WebPage.MOUSE_DOWN, 0, 0, 0, at[0], at[1], 1]);
            WebPage.Push([WebPage.MOUSE_UP, 0, 0, 0, at[0], at[1], 1]);
        },

        // Touches on the page's own controls (its buttons, links) are theirs.
        IsPageControl: function(target) {
            return !!(target && target.closest && target.closest('button, a, input, select, label'));
        },

        OnStart: function(event) {
            if (WebTouch.IsPageControl(event.target)) return;
            event.preventDefault();
            var gesture = WebTouch.gesture;
            if (!gesture || event.touches.length === event.changedTouches.length) {
                var first = event.changedTouches[0];
                gesture = WebTouch.gesture = {
                    x: first.clientX, y: first.clientY, startedAt: event.timeStamp,
                    fingers: 0, wandered: 0, moved: 0, dropped: false, last: first,
                };
            }
            gesture.fingers = Math.max(gesture.fingers, event.touches.length);
        },

        OnMove: function(event) {
            var gesture = WebTouch.gesture;
            if (!gesture) return;
            event.preventDefault();
            var touch = event.touches[0];
            gesture.last = touch;
            var dx = touch.clientX - gesture.x, dy = touch.clientY - gesture.y;
            gesture.wandered = Math.max(gesture.wandered, Math.abs(dx), Math.abs(dy));
            if (gesture.fingers > 1 || gesture.dropped) return;
            if (Math.abs(dx) > Math.abs(dy)) {
                // One column for every column's width of travel, back and forth.
                var step = Math.max(WebTouch.SWIPE_TRAVEL, WebTouch.COLUMN * WebPage.zoom * 0.75);
                var columns = dx > 0 ? Math.floor(dx / step) : -Math.floor(-dx / step);
                while (gesture.moved < columns) {
                    WebTouch.Press(WebTouch.RIGHT);
                    ++gesture.moved;
                }
                while (gesture.moved > columns) {
                    WebTouch.Press(WebTouch.LEFT);
                    --gesture.moved;
                }
            } else if (dy >= WebTouch.SWIPE_TRAVEL && gesture.moved === 0) {
                gesture.dropped = true;
                WebTouch.Press(WebTouch.DOWN);
            }
        },

        OnEnd: function(event) {
            var gesture = WebTouch.gesture;
            if (!gesture) return;
            event.preventDefault();
            if (event.touches.length > 0) return;  // a finger still down: the gesture goes on
            WebTouch.gesture = null;
            if (event.type === 'touchcancel') return;
            var quick = event.timeStamp - gesture.startedAt <= WebTouch.TAP_MS;
            var still = gesture.wandered <= WebTouch.TAP_TRAVEL;
            if (gesture.fingers > 1) {
                if (quick && still) WebTouch.Press(WebTouch.START);  // the pause, and back
                return;
            }
            if (still && quick) {
                WebTouch.Click(gesture.last);
                WebTouch.Press(WebTouch.NORTH);
                return;
            }
            // A short flick that never reached a column's width still moves one.
            var dx = gesture.last.clientX - gesture.x, dy = gesture.last.clientY - gesture.y;
            if (gesture.moved === 0 && !gesture.dropped && Math.abs(dx) >= WebTouch.SWIPE_TRAVEL && Math.abs(dx) > Math.abs(dy))
                WebTouch.Press(dx > 0 ? WebTouch.RIGHT : WebTouch.LEFT);
            else if (gesture.moved === 0 && !gesture.dropped && -dy >= WebTouch.SWIPE_TRAVEL && -dy > Math.abs(dx))
                WebTouch.Press(WebTouch.UP);  // a swipe up: the next card, as the D-pad's up
        },

        Start: function() {
            // The whole page takes the gestures: a finger may well miss a small board.
            var options = {passive: false};
            document.addEventListener('touchstart', WebTouch.OnStart, options);
            document.addEventListener('touchmove', WebTouch.OnMove, options);
            document.addEventListener('touchend', WebTouch.OnEnd, options);
            document.addEventListener('touchcancel', WebTouch.OnEnd, options);
        },
    },
});
