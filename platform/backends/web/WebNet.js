// The page half of the network service (linked with --js-library beside
// WebPage.js; WebNet.cpp is the C++ half): requests sent with fetch, each
// answer kept until the program polls it, and the page's own origin.
mergeInto(LibraryManager.library, {    $WebNet: {
        last: 0,
        done: [],  // {id, status, body: Uint8Array}; status 0 and the reason as body when no answer came
    },
    web_NetSend__deps: ['$WebNet', '$WebPage'],
    web_NetSend: function(method, url, body, length, type) {
        var id = ++WebNet.last;
        var init = {method: UTF8ToString(method)};
        if (length > 0) {
            init.body = HEAPU8.slice(body, body + length);
            init.headers = {'Content-Type': UTF8ToString(type)};
        }
        var finish = function(status, bytes) {
            WebNet.done.push({id: id, status: status, body: bytes});
            if (WebPage.waker) WebPage.waker();
        };
        var where = UTF8ToString(url);
        // A request made before the first frame (the start's probe of the
        // home server) leaves once it is painted: its answer comes later anyway.
        var failed = function(error) { finish(0, new TextEncoder().encode(String(error))); };
        WebPage.Later(function() {
            try {
                fetch(where, init).then(function(answer) {
                    return answer.arrayBuffer().then(function(bytes) { finish(answer.status, new Uint8Array(bytes)); });
                }).catch(failed);
            } catch (error) {
                failed(error);
            }
        });
        return id;
    },
    web_NetPoll__deps: ['$WebNet'],
    web_NetPoll: function(id, status) {
        if (WebNet.done.length === 0) return -1;
        HEAP32[id >> 2] = WebNet.done[0].id;
        HEAP32[status >> 2] = WebNet.done[0].status;
        return WebNet.done[0].body.length;
    },
    web_NetTake__deps: ['$WebNet'],
    web_NetTake: function(buffer, size) {
        var answer = WebNet.done.shift();
        if (answer && size > 0) HEAPU8.set(answer.body.subarray(0, size), buffer);
    },
    web_PageOrigin: function(buffer, size) {
        var origin = window.location.protocol === 'http:' || window.location.protocol === 'https:' ? window.location.origin : '';
        var bytes = new TextEncoder().encode(origin);
        if (bytes.length > size) return 0;
        HEAPU8.set(bytes, buffer);
        return bytes.length;
    },
});
