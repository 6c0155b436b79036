// The page's test driver, the page half (linked with --js-library; WebDriver.cpp
// is the C++ half): ?clock=manual in the page's address hands the program's
// clocks to a script of the page, which answers each of its waits.
mergeInto(LibraryManager.library, {
    // With the page's own clock (?clock=manual): waits for the driver the
    // page's script has installed and returns the milliseconds it lets pass.
    // A driver that answers at once (handstackDriverNow) never gives the
    // browser a turn: the program runs through without a wait, as a benchmark
    // of its own work wants.
    web_DriverStep__deps: ['$Asyncify'],
    web_DriverStep: function() {
        if (typeof window.handstackDriverNow === 'function') return window.handstackDriverNow() | 0;
        return Asyncify.handleSleep(function(wakeUp) {
            var ask = function() {
                if (typeof window.handstackDriver !== 'function') {
                    setTimeout(ask, 5);
                    return;
                }
                Promise.resolve(window.handstackDriver()).then(function(ms) { wakeUp(ms | 0); });
            };
            ask();
        });
    },

    web_ManualClock: function() {
        return /[?&]clock=manual\b/.test(window.location.search) ? 1 : 0;
    },

    // ?turns=every: a turn for the browser at every chance, not once a frame.
    web_EveryTurn: function() {
        return /[?&]turns=every\b/.test(window.location.search) ? 1 : 0;
    },

    // The calendar second the page's clock starts at (?calendar=N), -1 for none.
    web_CalendarStart: function() {
        var match = /[?&]calendar=([0-9]+)/.exec(window.location.search);
        return match ? Number(match[1]) : -1;
    },
});
