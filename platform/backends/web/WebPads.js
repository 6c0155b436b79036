// The page half's game pads and focus (linked with --js-library beside
// WebPage.js): navigator.getGamepads() read every frame, each pad's controls
// handed to the C++ half, whose PadReader (the platform's one table behind
// it) turns them into the game's input; the page hidden or its window left
// tells the program it lost the focus.
mergeInto(LibraryManager.library, {
    $WebPads__deps: ['$WebPage'],
    $WebPads: {
        // The standard mapping's button of each PadControl, in the order
        // platform/Gamepad.h declares them: Left, Right, Up, Down (the D-pad),
        // South, East, West, North (the face buttons), Start, Back.
        BUTTONS: [14, 15, 12, 13, 0, 1, 2, 3, 9, 8],
        RECORD: 13,     // ints per pad: its index, ten controls, the stick's x and y in thousandths
        pads: [],       // the newest reading: one record per pad
        changed: false, // the program has not seen the newest reading yet

        Read: function() {
            var found = [];
            var list = [];
            try {
                list = navigator.getGamepads ? navigator.getGamepads() : [];
            } catch (e) {
                list = [];  // a page the browser keeps from pads
            }
            for (var i = 0; i < (list ? list.length : 0); ++i) {
                var pad = list[i];
                if (!pad || pad.connected === false) continue;
                var record = [pad.index];
                for (var c = 0; c < WebPads.BUTTONS.length; ++c) {
                    var button = pad.buttons[WebPads.BUTTONS[c]];
                    record.push(button && (button.pressed || button.value > 0.5) ? 1 : 0);
                }
                var axes = pad.axes || [];
                // Whole hundredths: a stick's tremble is no change.
                record.push(Math.round((axes[0] || 0) * 100) * 10, Math.round((axes[1] || 0) * 100) * 10);
                found.push(record);
            }
            return found;
        },

        Poll: function() {
            var now = WebPads.Read();
            if (JSON.stringify(now) !== JSON.stringify(WebPads.pads)) {
                WebPads.pads = now;
                WebPads.changed = true;
                if (WebPage.waker) WebPage.waker();
            }
            requestAnimationFrame(WebPads.Poll);
        },

        // The reading starts once the first frame is painted (WebPage.js's
        // Later): the browser's first getGamepads() takes milliseconds,
        // which the first frame need not wait for.
        StartReading: function() {
            requestAnimationFrame(WebPads.Poll);
        },

        Start: function() {
            // Another tab in front, the window minimised or left for another:
            // the program is told, and the game pauses as the desktop's does.
            var lost = function() { WebPage.Push([WebPage.FOCUS_LOST, 0, 0, 0, 0, 0, 0, 0]); };
            var gained = function() { WebPage.Push([WebPage.FOCUS_GAINED, 0, 0, 0, 0, 0, 0, 0]); };
            document.addEventListener('visibilitychange', function() {
                if (document.visibilityState === 'hidden') lost();
                else gained();
            });
            window.addEventListener('blur', lost);
            window.addEventListener('focus', gained);
        },
    },

    // 1 when the pads have changed since the program last read them.
    web_PadsChanged__deps: ['$WebPads'],
    web_PadsChanged: function() {
        return WebPads.changed ? 1 : 0;
    },

    // Copies the records of at most most pads into records; how many pads there are.
    web_ReadPads__deps: ['$WebPads'],
    web_ReadPads: function(records, most) {
        WebPads.changed = false;
        var count = Math.min(WebPads.pads.length, most);
        for (var i = 0; i < count; ++i) HEAP32.set(WebPads.pads[i], (records >> 2) + i * WebPads.RECORD);
        return WebPads.pads.length;
    },
});
