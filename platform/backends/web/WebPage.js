// The page half of the web backend (linked with --js-library; WebBackend.cpp is
// the C++ half): the canvas, the page's keyboard (an input method's and dead
// keys' text included) and mouse events, waits that give the browser its turn,
// the beep, and the page's persistent storage. WebView.js fits the board to
// the page, WebTouch.js takes the touch controls, WebPads.js the game pads
// and the page's focus.
// The page's test driver is WebDriver.js. These library files keep the form
// of emscripten's own (`name: function` members with their `__deps`, `var`),
// which it copies into the module by their source text; the page's other
// scripts (page/offline.js, the tests' *.mjs) are modern JavaScript.
mergeInto(LibraryManager.library, {
    $WebPage: {
        queue: [],         // input waiting for the program: [kind, vk, char, repeat, x, y, button, padControl]
        waker: null,       // ends the program's current wait
        canvas: null,
        context: null,
        typing: null,      // the page's element that holds the keyboard (input methods type into it)
        zoom: 1,
        toCp1252: null,    // Unicode code point -> Windows-1252 byte, made at the first text (Cp1252)
        fromCp1252: null,  // a TextDecoder of Windows-1252
        channel: null,     // posts the zero-delay turns of web_Yield
        resume: null,
        audio: null,
        firstFrameAt: 0,
        painted: false,    // the first frame is on the screen
        afterFirstFrame: [],  // the page's work that waits for it (Later)
        locks: {},         // stored file -> the releases of the locks held on it
        // Until the storage listener is on (after the first frame): the names
        // stored at the program's first listing, and each stored file's text
        // as this tab last read or wrote it (null: none).
        listed: null,
        seen: null,        // a Map, made at the first (emcc copies this object's plain values as JSON)
        watching: false,   // the storage listener is on

        // The kinds of InputEvent, in the order Backend.h declares them.
        KEY_DOWN: 0, KEY_UP: 1, MOUSE_MOVE: 2, MOUSE_DOWN: 3, MOUSE_UP: 4,
        PAD_DOWN: 8, PAD_UP: 9, FOCUS_LOST: 12, FOCUS_GAINED: 13, STORED_FILES_CHANGED: 15,

        // Keys whose physical place names them, whatever the layout prints on them.
        CODES: {
            Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, ShiftLeft: 0x10, ShiftRight: 0x10,
            ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12, Pause: 0x13,
            CapsLock: 0x14, Escape: 0x1B, Space: 0x20, PageUp: 0x21, PageDown: 0x22, End: 0x23,
            Home: 0x24, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
            Insert: 0x2D, Delete: 0x2E, NumpadMultiply: 0x6A, NumpadAdd: 0x6B, NumpadSubtract: 0x6D,
            NumpadDecimal: 0x6E, NumpadDivide: 0x6F, NumLock: 0x90, ScrollLock: 0x91,
            Semicolon: 0xBA, Equal: 0xBB, Comma: 0xBC, Minus: 0xBD, Period: 0xBE, Slash: 0xBF,
            Backquote: 0xC0, BracketLeft: 0xDB, Backslash: 0xDC, BracketRight: 0xDD, Quote: 0xDE,
            IntlBackslash: 0xE2,
        },
        CONTROL_CHARACTERS: {Enter: 0x0D, Backspace: 0x08, Tab: 0x09, Escape: 0x1B},
        // The browser keeps these: reload, full screen, its developer tools.
        BROWSER_KEYS: {F5: true, F11: true, F12: true},

        VirtualKey: function(event) {
            var code = event.code || '';
            var match;
            if ((match = /^Key([A-Z])$/.exec(code))) return match[1].charCodeAt(0);
            if ((match = /^Digit([0-9])$/.exec(code))) return match[1].charCodeAt(0);
            if ((match = /^Numpad([0-9])$/.exec(code))) return 0x60 + Number(match[1]);
            if ((match = /^F([0-9]+)$/.exec(code)) && Number(match[1]) <= 12) return 0x6F + Number(match[1]);
            if (WebPage.CODES[code] !== undefined) return WebPage.CODES[code];
            return event.keyCode > 0 && event.keyCode < 0xFF ? event.keyCode : 0;
        },

        // The Windows-1252 character a key press types, 0 for none.
        Character: function(event) {
            if (WebPage.CONTROL_CHARACTERS[event.key] !== undefined) return WebPage.CONTROL_CHARACTERS[event.key];
            // Ctrl and Alt make shortcuts, not text; AltGr (reported as both) still types.
            var altGraph = event.getModifierState && event.getModifierState('AltGraph');
            if (!altGraph && (event.ctrlKey || event.altKey || event.metaKey)) return 0;
            var key = event.key || '';
            var point = key.codePointAt(0);
            if (point === undefined || String.fromCodePoint(point) !== key) return 0;  // a name such as 'Shift'
            var byte = WebPage.Cp1252(point);
            return byte === undefined ? 0 : byte;
        },

        Push: function(record) {
            while (record.length < 8) record.push(0);
            WebPage.queue.push(record);
            if (WebPage.waker) WebPage.waker();
        },

        // Screen pixels under a mouse event (the zoom taken out).
        Point: function(event) {
            var box = WebPage.canvas.getBoundingClientRect();
            var scale = box.width > 0 ? WebPage.canvas.width / box.width : 1;
            return [Math.floor((event.clientX - box.left) * scale), Math.floor((event.clientY - box.top) * scale)];
        },

        // The Windows-1252 byte of a Unicode code point, undefined for none.
        Cp1252: function(point) {
            if (!WebPage.toCp1252) {
                WebPage.toCp1252 = new Map();
                for (var byte = 0x20; byte < 0x100; ++byte) {
                    var text = WebPage.fromCp1252.decode(new Uint8Array([byte]));
                    WebPage.toCp1252.set(text.codePointAt(0), byte);
                }
            }
            return WebPage.toCp1252.get(point);
        },

        // Runs work that the first frame need not wait for once it is
        // painted, at once after that.
        Later: function(work) {
            if (WebPage.painted) work();
            else WebPage.afterFirstFrame.push(work);
        },

        // The first frame is on the canvas: it is painted at the browser's
        // next frame, and the waiting work follows in a task of its own. A
        // page out of sight paints no frames: the work then waits no longer
        // than FIRST_WORK_MS.
        FIRST_WORK_MS: 100,
        FirstFramePut: function() {
            var run = function() {
                if (WebPage.painted) return;
                WebPage.painted = true;
                var waiting = WebPage.afterFirstFrame;
                WebPage.afterFirstFrame = [];
                waiting.forEach(function(work) { work(); });
                // The page's own (index.html): the offline worker.
                window.dispatchEvent(new Event('handstackpainted'));
            };
            requestAnimationFrame(function() {
                window.handstackFirstPaint = performance.now();
                setTimeout(run, 0);
            });
            setTimeout(run, WebPage.FIRST_WORK_MS);
        },

        // From now on another tab's change of the storage reaches the program,
        // and so does one made since the program first read it.
        WatchStorage: function() {
            var changed = function() { WebPage.Push([WebPage.STORED_FILES_CHANGED, 0, 0, 0, 0, 0, 0, 0]); };
            window.addEventListener('storage', changed);
            var listed = WebPage.listed, seen = WebPage.seen || new Map();
            WebPage.watching = true;
            WebPage.listed = null;
            WebPage.seen = null;
            var moved = false;
            try {
                // The names there should be: those listed, with this tab's own files written or removed since.
                var expected = new Set(listed || []);
                seen.forEach(function(text, name) {
                    if (text === null) expected.delete(name);
                    else expected.add(name);
                });
                var now = new Set();
                for (var i = 0; i < window.localStorage.length; ++i) now.add(window.localStorage.key(i));
                if (listed && (now.size !== expected.size || Array.from(now).some(function(name) { return !expected.has(name); }))) moved = true;
                seen.forEach(function(text, name) {
                    if (window.localStorage.getItem(name) !== text) moved = true;
                });
            } catch (e) {
                // A storage turned off changes no more.
            }
            if (moved) changed();
        },

        // A stored file's text as this tab reads or writes it, until WatchStorage.
        Saw: function(name, text) {
            if (WebPage.watching) return;
            if (!WebPage.seen) WebPage.seen = new Map();
            WebPage.seen.set(name, text);
        },

        // The keyboard goes to the element that holds it, so that an input
        // method or a dead key has somewhere to compose its text.
        Refocus: function() {
            if (WebPage.typing && document.activeElement !== WebPage.typing) WebPage.typing.focus({preventScroll: true});
        },

        // Text that arrived without a key of its own (an input method's, a dead
        // key's, a phone keyboard's): key-less presses, one per character, as
        // the desktop's input method sends them.
        PushText: function(text) {
            for (var i = 0; i < text.length;) {
                var point = text.codePointAt(i);
                i += point > 0xFFFF ? 2 : 1;
                if (point < 0x20) continue;
                var byte = WebPage.Cp1252(point);
                WebPage.Push([WebPage.KEY_DOWN, 0, byte === undefined ? 0xFFFD : byte, 0, 0, 0, 0]);
            }
        },

        // The page's element that holds the keyboard (#typing, an editable
        // application): whatever text the browser composes into it goes to
        // the game, and it is emptied after every text.
        TakeTypedText: function(field) {
            field.addEventListener('compositionend', function(event) {
                WebPage.PushText(event.data || '');
                field.textContent = '';
            });
            field.addEventListener('input', function(event) {
                if (event.isComposing) return;  // its end brings the text
                var type = event.inputType;
                if (type === 'insertText' || type === 'insertReplacementText') {
                    WebPage.PushText(event.data || '');
                } else if (type === 'deleteContentBackward') {
                    WebPage.Push([WebPage.KEY_DOWN, 0x08, 0x08, 0, 0, 0, 0]);
                    WebPage.Push([WebPage.KEY_UP, 0x08, 0, 0, 0, 0, 0]);
                } else if (type === 'insertParagraph' || type === 'insertLineBreak') {
                    WebPage.Push([WebPage.KEY_DOWN, 0x0D, 0x0D, 0, 0, 0, 0]);
                    WebPage.Push([WebPage.KEY_UP, 0x0D, 0, 0, 0, 0, 0]);
                }
                field.textContent = '';
            });
        },

        Start: function() {
            var canvas = document.getElementById('screen');
            WebPage.canvas = canvas;
            WebPage.context = canvas.getContext('2d', {alpha: false});
            WebPage.fromCp1252 = new TextDecoder('windows-1252');

            WebPage.typing = document.getElementById('typing');
            if (WebPage.typing) WebPage.TakeTypedText(WebPage.typing);
            // A phone shows its keyboard only for a focus its player asked for.
            var keyboard = document.getElementById('phone-keyboard');
            if (keyboard && WebPage.typing) {
                keyboard.addEventListener('click', function() {
                    WebPage.typing.blur();
                    WebPage.typing.focus({preventScroll: true});
                });
            }
            window.addEventListener('keydown', function(event) {
                if (event.ctrlKey || event.metaKey || WebPage.BROWSER_KEYS[event.key]) return;
                // An input method at work, or a dead key waiting for its
                // letter: the browser composes, the text comes as input.
                if (event.isComposing || event.keyCode === 229) return;
                if (event.key === 'Dead') {
                    var dead = WebPage.VirtualKey(event);
                    if (dead !== 0) WebPage.Push([WebPage.KEY_DOWN, dead, 0, event.repeat ? 1 : 0, 0, 0, 0]);
                    return;
                }
                // Arrows would scroll the page, F1 open the browser's help,
                // Alt its menu, Backspace go back: they are the game's.
                event.preventDefault();
                if (WebView.IsFullscreenKey(event) && !event.repeat) WebView.ToggleFullscreen();
                var vk = WebPage.VirtualKey(event);
                var character = WebPage.Character(event);
                if (vk === 0 && character === 0) return;
                WebPage.Push([WebPage.KEY_DOWN, vk, character, event.repeat ? 1 : 0, 0, 0, 0]);
            });
            window.addEventListener('keyup', function(event) {
                if (event.ctrlKey || event.metaKey || WebPage.BROWSER_KEYS[event.key]) return;
                event.preventDefault();
                var vk = WebPage.VirtualKey(event);
                if (vk !== 0) WebPage.Push([WebPage.KEY_UP, vk, 0, 0, 0, 0, 0]);
            });
            canvas.addEventListener('mousemove', function(event) {
                var at = WebPage.Point(event);
                // Moves pile up while the program is busy; only the newest matters.
                var last = WebPage.queue[WebPage.queue.length - 1];
                if (last && last[0] === WebPage.MOUSE_MOVE) {
                    last[4] = at[0];
                    last[5] = at[1];
                    return;
                }
                WebPage.Push([WebPage.MOUSE_MOVE, 0, 0, 0, at[0], at[1], 0]);
            });
            canvas.addEventListener('mousedown', function(event) {
                // The game keeps the keyboard: no text selection, no focus moving off.
                event.preventDefault();
                WebPage.Refocus();
                if (event.button > 2) return;
                var at = WebPage.Point(event);
                WebPage.Push([WebPage.MOUSE_DOWN, 0, 0, 0, at[0], at[1], event.button + 1]);
            });
            // A release outside the canvas still ends a press that began on it.
            window.addEventListener('mouseup', function(event) {
                if (event.button > 2) return;
                var at = WebPage.Point(event);
                WebPage.Push([WebPage.MOUSE_UP, 0, 0, 0, at[0], at[1], event.button + 1]);
            });
            canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
            // Another tab of the page changed the storage: the program reads
            // again what it keeps there (the listener costs the first frame a
            // millisecond: it comes after it, WatchStorage).
            WebPage.Later(WebPage.WatchStorage);
            // A click anywhere on the page leaves the keyboard with the game.
            document.addEventListener('mousedown', function(event) {
                if (event.target !== canvas) setTimeout(WebPage.Refocus, 0);
            });
            // The focus costs a style pass of the page: after the first frame.
            WebPage.Later(WebPage.Refocus);
            WebView.Start();
            WebTouch.Start();
            WebPads.Start();
            WebPage.Later(WebPads.StartReading);

            // Zero-delay turns for the browser, without setTimeout's 4 ms clamp.
            WebPage.channel = new MessageChannel();
            WebPage.channel.port1.onmessage = function() {
                var resume = WebPage.resume;
                WebPage.resume = null;
                if (resume) resume();
            };
        },
    },

    web_Start__deps: ['$WebPage', '$WebView', '$WebTouch', '$WebPads'],
    web_Start: function() {
        WebPage.Start();
    },

    // Copies one input event into record (eight ints); 0 when none waits.
    web_TakeEvent__deps: ['$WebPage'],
    web_TakeEvent: function(record) {
        var next = WebPage.queue.shift();
        if (!next) return 0;
        HEAP32.set(next, record >> 2);
        return 1;
    },

    // Gives the browser its turn until input arrives or ms pass (ms < 0: no limit).
    web_Wait__deps: ['$WebPage', '$Asyncify'],
    web_Wait: function(ms) {
        return Asyncify.handleSleep(function(wakeUp) {
            if (WebPage.queue.length) {
                wakeUp(0);
                return;
            }
            var timer = null;
            var finish = function() {
                WebPage.waker = null;
                if (timer !== null) clearTimeout(timer);
                wakeUp(0);
            };
            WebPage.waker = finish;
            if (ms >= 0) timer = setTimeout(finish, ms);
        });
    },

    // Gives the browser one turn (to paint, to take events) and comes back at once.
    web_Yield__deps: ['$WebPage', '$Asyncify'],
    web_Yield: function() {
        return Asyncify.handleSleep(function(wakeUp) {
            WebPage.resume = function() { wakeUp(0); };
            WebPage.channel.port2.postMessage(0);
        });
    },

    // What the page's address asks the program to do once its window is open,
    // as its command line: ?replay=FILE, ?deal=CODE or ?daily. The address is
    // then put back as it was without them, so that a reload plays anew.
    web_StartCommand: function(buffer, size) {
        var query = new URLSearchParams(window.location.search);
        var command = '';
        if (query.has('replay')) command = '--replay ' + query.get('replay');
        else if (query.has('deal')) command = '--deal ' + query.get('deal');
        else if (query.has('daily')) command = '--daily';
        ['replay', 'deal', 'daily'].forEach(function(name) { query.delete(name); });
        if (command !== '') {
            var rest = query.toString();
            window.history.replaceState(null, '', window.location.pathname + (rest ? '?' + rest : ''));
        }
        var bytes = new TextEncoder().encode(command);
        var length = Math.min(bytes.length, size - 1);
        HEAPU8.set(bytes.subarray(0, length), buffer);
        HEAPU8[buffer + length] = 0;
        return length;
    },

    // Puts the part x, y, w, h of the screen (RGBA, width x height) on the canvas.
    web_Present__deps: ['$WebPage', '$WebView'],
    web_Present: function(pixels, width, height, x, y, w, h) {
        var canvas = WebPage.canvas;
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
            WebView.Fit();
        }
        var view = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        WebPage.context.putImageData(new ImageData(view, width, height), 0, 0, x, y, w, h);
        if (!WebPage.firstFrameAt) {
            WebPage.firstFrameAt = performance.now();
            window.handstackFirstFrame = WebPage.firstFrameAt;
            WebPage.FirstFramePut();
        }
        window.handstackFrames = (window.handstackFrames || 0) + 1;
    },

    web_SetTitle__deps: ['$WebPage'],
    web_SetTitle: function(text, length) {
        document.title = WebPage.fromCp1252.decode(HEAPU8.slice(text, text + length));
    },

    // The platform's beep: 90 ms of 880 Hz, ramped so that it does not click.
    // Browsers let a page sound only after a key or click, which a beep follows.
    web_Beep__deps: ['$WebPage'],
    web_Beep: function() {
        try {
            if (!WebPage.audio) WebPage.audio = new AudioContext();
            var audio = WebPage.audio;
            var tone = audio.createOscillator();
            var level = audio.createGain();
            var now = audio.currentTime;
            tone.type = 'square';
            tone.frequency.value = 880;
            level.gain.setValueAtTime(0, now);
            level.gain.linearRampToValueAtTime(0.05, now + 0.01);
            level.gain.setValueAtTime(0.05, now + 0.08);
            level.gain.linearRampToValueAtTime(0, now + 0.09);
            tone.connect(level).connect(audio.destination);
            tone.start(now);
            tone.stop(now + 0.1);
        } catch (e) {
            // No sound on this page: the beep is only a hint.
        }
    },

    // A lock on a stored file that every tab of the page shares (the Web Locks
    // API): exclusive or shared, taken at once when free; with wait, waited
    // for 2 s at most. 1 once held (until web_StorageUnlock with the same
    // name), 0 when another tab holds it. A page without the API (not served
    // from a secure origin) has no other tab to share with safely: 1.
    web_StorageLock__deps: ['$WebPage', '$Asyncify'],
    web_StorageLock: function(name, exclusive, wait) {
        var key = 'handstack:' + UTF8ToString(name);
        if (!navigator.locks) return 1;
        return Asyncify.handleSleep(function(wakeUp) {
            var options = {mode: exclusive ? 'exclusive' : 'shared'};
            if (wait) {
                if (typeof AbortSignal.timeout === 'function') options.signal = AbortSignal.timeout(2000);
            } else {
                options.ifAvailable = true;
            }
            navigator.locks.request(key, options, function(lock) {
                if (!lock) {
                    wakeUp(0);
                    return undefined;
                }
                return new Promise(function(release) {
                    (WebPage.locks[key] = WebPage.locks[key] || []).push(release);
                    wakeUp(1);
                });
            }).catch(function() { wakeUp(0); });
        });
    },

    web_StorageUnlock__deps: ['$WebPage'],
    web_StorageUnlock: function(name) {
        var key = 'handstack:' + UTF8ToString(name);
        var held = WebPage.locks[key];
        if (held && held.length) held.shift()();
    },

    // The page's persistent storage (localStorage): a file's bytes under its
    // name. Writing is synchronous, so a refusal (storage full, or turned off)
    // is known at once. 1 on success.
    web_StorageWrite__deps: ['$WebPage'],
    web_StorageWrite: function(name, bytes, length) {
        try {
            var text = '';
            for (var i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[bytes + i]);
            var key = UTF8ToString(name);
            window.localStorage.setItem(key, text);
            WebPage.Saw(key, text);
            return 1;
        } catch (e) {
            return 0;
        }
    },

    // Copies at most size bytes of the stored file into buffer; its length, or -1 when none.
    web_StorageRead__deps: ['$WebPage'],
    web_StorageRead: function(name, buffer, size) {
        var text = null;
        try {
            var key = UTF8ToString(name);
            text = window.localStorage.getItem(key);
            WebPage.Saw(key, text);
        } catch (e) {
            return -1;
        }
        if (text === null) return -1;
        var count = Math.min(text.length, size);
        for (var i = 0; i < count; ++i) HEAPU8[buffer + i] = text.charCodeAt(i) & 0xFF;
        return text.length;
    },

    web_StorageRemove__deps: ['$WebPage'],
    web_StorageRemove: function(name) {
        try {
            var key = UTF8ToString(name);
            window.localStorage.removeItem(key);
            WebPage.Saw(key, null);
        } catch (e) {
            // A storage turned off keeps nothing to remove.
        }
    },

    // Writes the stored names, each in UTF-8 and followed by a zero byte, into
    // at most size bytes of buffer; the length they need.
    web_StorageNames__deps: ['$WebPage'],
    web_StorageNames: function(buffer, size) {
        var bytes = [];
        try {
            var encoder = new TextEncoder();
            var names = [];
            for (var i = 0; i < window.localStorage.length; ++i) {
                names.push(window.localStorage.key(i));
                var encoded = encoder.encode(names[i]);
                for (var k = 0; k < encoded.length; ++k) bytes.push(encoded[k]);
                bytes.push(0);
            }
            if (!WebPage.watching && !WebPage.listed) WebPage.listed = names;
        } catch (e) {
            return 0;
        }
        var count = Math.min(bytes.length, size);
        for (var j = 0; j < count; ++j) HEAPU8[buffer + j] = bytes[j];
        return bytes.length;
    },

    // An announcement, as a new paragraph of the page's polite live region,
    // or of its assertive one for an urgent text (which the screen reader
    // says at once). Each region keeps its last few texts; every paragraph
    // carries its place in the order of all announcements.
    web_Announce__deps: ['$WebPage'],
    web_Announce: function(text, length, urgent) {
        var region = document.getElementById(urgent ? 'speech-urgent' : 'speech');
        if (!region) return;
        var line = document.createElement('p');
        line.textContent = WebPage.fromCp1252.decode(HEAPU8.slice(text, text + length));
        WebPage.announced = (WebPage.announced || 0) + 1;
        line.dataset.n = String(WebPage.announced);
        if (urgent) {
            // The stale urgent text goes, so that the reader says the new one.
            region.replaceChildren(line);
        } else {
            region.appendChild(line);
            while (region.childElementCount > 20) region.removeChild(region.firstElementChild);
        }
    },

    web_Ended: function() {
        document.body.classList.add('ended');
    },
});
