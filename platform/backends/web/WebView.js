// The page half's view of the screen (linked with --js-library beside
// WebPage.js): the board fitted to any viewport at the largest whole zoom in
// real pixels, or scaled down with the key line turned into touch hints when
// even one pixel per pixel does not fit; full screen on black through the
// Fullscreen API (the button, Alt+Enter).
mergeInto(LibraryManager.library, {
    $WebView__deps: ['$WebPage'],
    $WebView: {
        MAX_ZOOM: 8,

        // The height the page's other lines (keys, hints, buttons) take below or above the board.
        OtherHeight: function() {
            var total = 0;
            var children = document.body.children;
            for (var i = 0; i < children.length; ++i) {
                var child = children[i];
                if (child === WebPage.canvas || child.tagName === 'SCRIPT') continue;
                var style = window.getComputedStyle(child);
                if (style.display === 'none' || style.position === 'absolute' || style.position === 'fixed') continue;
                total += child.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
            }
            return total;
        },

        // Device pixels per screen pixel that would fit the room left for the board.
        Room: function(full) {
            var canvas = WebPage.canvas;
            var ratio = window.devicePixelRatio || 1;
            var height = window.innerHeight - (full ? 0 : WebView.OtherHeight());
            return Math.min(window.innerWidth * ratio / canvas.width, height * ratio / canvas.height);
        },

        // Sizes the canvas. A whole number of device pixels per screen pixel
        // keeps every pixel sharp; only a board that cannot have one CSS pixel
        // per pixel is scaled (smoothly, so that its text stays readable).
        Fit: function() {
            var canvas = WebPage.canvas;
            if (!canvas || !canvas.width || !canvas.height) return;
            var body = document.body;
            var ratio = window.devicePixelRatio || 1;
            var full = !!document.fullscreenElement;
            var finger = !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
            body.classList.toggle('touch-hints', finger);
            var room = WebView.Room(full);
            if (!finger && !full && room < ratio) {
                // The keyboard's line does not leave the board its size: the
                // hints of the touch controls take its place (a small window,
                // a phone with a keyboard).
                body.classList.add('touch-hints');
                room = WebView.Room(full);
            }
            // Where one CSS pixel per pixel fits, the largest whole zoom in
            // device pixels (sharp also at a fractional device ratio); below
            // that, as large as fits (a phone's board wants every pixel of it).
            var zoom = room >= ratio ? Math.min(Math.floor(room), WebView.MAX_ZOOM * ratio) : room;
            var scaled = zoom !== Math.floor(zoom);
            body.classList.toggle('scaled', scaled);
            canvas.style.width = canvas.width * zoom / ratio + 'px';
            canvas.style.height = canvas.height * zoom / ratio + 'px';
            // Centring can leave the canvas half a device pixel off the grid,
            // which blurs a whole zoom: nudge it onto the grid.
            canvas.style.transform = '';
            var box = canvas.getBoundingClientRect();
            var dx = (Math.round(box.left * ratio) - box.left * ratio) / ratio;
            var dy = (Math.round(box.top * ratio) - box.top * ratio) / ratio;
            if (dx !== 0 || dy !== 0) canvas.style.transform = 'translate(' + dx + 'px, ' + dy + 'px)';
            WebPage.zoom = zoom / ratio;
            window.handstackZoom = {devicePixels: zoom, cssPixels: zoom / ratio, scaled: scaled};
        },

        ToggleFullscreen: function() {
            try {
                if (document.fullscreenElement) {
                    document.exitFullscreen().catch(function() {});
                } else if (document.documentElement.requestFullscreen) {
                    // Refused without a user's press (or in a frame that may not): the page stays as it is.
                    document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(function() {});
                }
            } catch (e) {
                // No Fullscreen API here: the button does nothing.
            }
        },

        // Alt+Enter is the page's (the Fullscreen API wants the key's own
        // handler); true when the key event was it.
        IsFullscreenKey: function(event) {
            return event.key === 'Enter' && event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey;
        },

        Start: function() {
            window.addEventListener('resize', WebView.Fit);
            document.addEventListener('fullscreenchange', function() {
                WebView.Fit();
                WebPage.canvas.focus({preventScroll: true});
            });
            if (window.matchMedia) {
                var pointer = window.matchMedia('(pointer: coarse)');
                if (pointer.addEventListener) pointer.addEventListener('change', WebView.Fit);
            }
            var button = document.getElementById('fullscreen');
            if (button) {
                if (!document.fullscreenEnabled) button.hidden = true;
                button.addEventListener('click', function(event) {
                    WebView.ToggleFullscreen();
                    // A finger's press would open the phone's keyboard with the text field.
                    if (event.pointerType !== 'touch') WebPage.Refocus();
                });
            }
        },
    },
});
