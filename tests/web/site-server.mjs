// The web site served from localhost for the page tests and the page's
// benchmark: the files of one folder, nothing outside it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

// Serves siteDir on a free port of 127.0.0.1; resolves to { server, origin }.
// moduleDir, when given, holds another build of handstack.js and .wasm to
// serve in place of the site's (the benchmark's build without Asyncify).
export async function serveSite(siteDir, moduleDir = null) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        const module = moduleDir !== null && /^\/handstack\.(js|wasm)$/.test(name);
        const file = module ? path.join(moduleDir, name) : path.join(siteDir, name === '/' ? 'index.html' : name);
        if (!(module || file.startsWith(siteDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
        response.end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { server, origin: `http://127.0.0.1:${server.address().port}` };
}
