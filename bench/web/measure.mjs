// The page's costs in headless chromium (run by bench/web/measure.sh): first
// frame after navigation, the files' sizes, memory and idle work at the title
// screen, one wait of the program, a game without waits (with and without Asyncify).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

import { serveSite } from '../../tests/web/site-server.mjs';

const require = createRequire(path.join(process.env.NODE_MODULES, 'playwright-core', 'package.json'));
const { chromium } = require('playwright-core');

const SITE_DIR = process.env.SITE_DIR;
const RUNS = Number(process.env.RUNS || 9);

function Median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

function Sizes(directory) {
    const rows = [];
    for (const name of ['handstack.wasm', 'handstack.js', 'index.html', 'offline.js', 'icon.png']) {
        const bytes = fs.readFileSync(path.join(directory, name));
        rows.push({ name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length });
    }
    return rows;
}

// The renderer processes of the browser: their resident memory now and at peak, in kB.
// Only this script's own browser: its renderers descend from this process.
function RendererMemory() {
    const parents = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
            parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
        } catch {
            // gone meanwhile
        }
    }
    const ours = (pid) => {
        for (let at = pid, depth = 0; at > 1 && depth < 16; at = parents.get(at) || 0, ++depth) if (at === process.pid) return true;
        return false;
    };
    const result = [];
    for (const pid of parents.keys()) {
        let cmdline;
        try {
            cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
        } catch {
            continue;
        }
        const entry = String(pid);
        if (!cmdline.includes('--type=renderer') || !ours(pid)) continue;
        const status = fs.readFileSync(`/proc/${entry}/status`, 'utf8');
        const field = (name) => Number((status.match(new RegExp(`${name}:\\s+(\\d+)`)) || [0, 0])[1]);
        result.push({ pid, rss: field('VmRSS'), hwm: field('VmHWM') });
    }
    return result;
}

const { server, origin } = await serveSite(SITE_DIR);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, headless: true, args: ['--no-sandbox'] });

console.log('Files (bytes):');
let raw = 0;
let gzip = 0;
for (const row of Sizes(SITE_DIR)) {
    console.log(`  ${row.name.padEnd(16)} raw ${String(row.raw).padStart(8)}   gzip -9 ${String(row.gzip).padStart(8)}`);
    raw += row.raw;
    gzip += row.gzip;
}
console.log(`  ${'all'.padEnd(16)} raw ${String(raw).padStart(8)}   gzip -9 ${String(gzip).padStart(8)}`);

// The page and the two floors take turns, fresh contexts each, so that a
// machine's changing load falls on all three.
const pages = [{ name: 'game', origin }];
const floorServers = [];
for (const [name, variable] of [['emscripten floor', 'FLOOR_EMSCRIPTEN_DIR'], ['canvas floor', 'FLOOR_CANVAS_DIR']]) {
    if (!process.env[variable]) continue;
    const floor = await serveSite(process.env[variable]);
    floorServers.push(floor.server);
    pages.push({ name, origin: floor.origin, directory: process.env[variable] });
}
for (const entry of pages) Object.assign(entry, { put: [], painted: [], warm: [] });
for (let run = 0; run < RUNS; ++run) {
    for (const entry of pages) {
        const context = await browser.newContext();
        const page = await context.newPage();
        await page.goto(`${entry.origin}/`);
        await page.waitForFunction(() => window.handstackFirstPaint > 0);
        entry.put.push(await page.evaluate(() => window.handstackFirstFrame));
        entry.painted.push(await page.evaluate(() => window.handstackFirstPaint));
        // Again from the browser's cache (and the game's offline worker).
        await page.reload();
        await page.waitForFunction(() => window.handstackFirstPaint > 0);
        entry.warm.push(await page.evaluate(() => window.handstackFirstPaint));
        await context.close();
    }
}
console.log(`Navigation to the first frame (ms, median of ${RUNS} fresh contexts, interleaved):`);
console.log(`  ${''.padEnd(18)} ${'put'.padStart(7)} ${'painted'.padStart(8)} ${'reloaded'.padStart(9)}   game painted / this`);
const gamePainted = Median(pages[0].painted);
for (const entry of pages) {
    const painted = Median(entry.painted);
    const ratio = entry === pages[0] ? '' : `${(gamePainted / painted).toFixed(2)}x`;
    console.log(`  ${entry.name.padEnd(18)} ${Median(entry.put).toFixed(1).padStart(7)} ${painted.toFixed(1).padStart(8)} ${Median(entry.warm).toFixed(1).padStart(9)}   ${ratio}`);
}
console.log(`  the game's runs, painted: ${pages[0].painted.map((v) => v.toFixed(0)).join(' ')}`);
for (const entry of pages.slice(1)) {
    let bytes = 0;
    for (const name of fs.readdirSync(entry.directory)) bytes += zlib.gzipSync(fs.readFileSync(path.join(entry.directory, name)), { level: 9 }).length;
    console.log(`  the ${entry.name}'s files, gzip -9: ${bytes} bytes`);
}
for (const floorServer of floorServers) floorServer.close();

{
    // The renderers the page brings (in this chromium: the page's own, one
    // beside it for the offline worker and a spare); the largest is the page's.
    const before = new Set(RendererMemory().map((renderer) => renderer.pid));
    const context = await browser.newContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(`${origin}/`);
    await page.waitForFunction(() => window.handstackFirstPaint > 0);
    await page.waitForTimeout(2000);
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const wasm = await page.evaluate(() => (window.wasmMemory ? window.wasmMemory.buffer.byteLength : -1));
    console.log('Memory at the title screen, 2 s after the first frame:');
    console.log(`  wasm linear memory ${(wasm / 1048576).toFixed(1)} MB   JS heap used ${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MB of ${(metrics.JSHeapTotalSize / 1048576).toFixed(1)} MB`);
    for (const renderer of RendererMemory().filter((renderer) => !before.has(renderer.pid))) {
        console.log(`  a renderer process the page brought: resident ${(renderer.rss / 1024).toFixed(1)} MB, peak ${(renderer.hwm / 1024).toFixed(1)} MB`);
    }
    // The main thread's work while the title screen idles (its timer still ticks).
    await page.waitForTimeout(10000);
    const later = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    console.log('The title screen idling 10 s:');
    console.log(`  main-thread tasks ${((later.TaskDuration - metrics.TaskDuration) * 1000).toFixed(1)} ms, of which script ${((later.ScriptDuration - metrics.ScriptDuration) * 1000).toFixed(1)} ms`);
    await context.close();
}

{
    // The program's own clock, let run by a driver that answers every wait at
    // once: 10 s of the title screen are 2000 waits of 5 ms.
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => {
        let waits = 0;
        window.handstackWaits = () => waits;
        window.handstackDriver = () => {
            ++waits;
            if (waits === 1) window.handstackStart = performance.now();
            if (waits === 2001) window.handstackEnd = performance.now();
            return waits > 2001 ? new Promise(() => {}) : 5;
        };
    });
    await page.goto(`${origin}/?clock=manual`);
    await page.waitForFunction(() => window.handstackEnd > 0, null, { timeout: 60000 });
    const ms = await page.evaluate(() => window.handstackEnd - window.handstackStart);
    console.log('One wait of the program (unwind, a turn of the browser through a promise, rewind):');
    console.log(`  2000 waits in ${ms.toFixed(1)} ms: ${((ms * 1000) / 2000).toFixed(1)} us each`);
    await context.close();
}

// The program's own work, without a single wait: a game of 70 drops (calendar
// 1001) and its end, 4000 steps of 5 ms answered at once. Run in the module as
// built and, when given, in one built without Asyncify, it shows what the
// instrumentation costs in speed.
async function GameWithoutWaits(site) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => {
        let steps = 0;
        const press = (key, code) => {
            window.dispatchEvent(new KeyboardEvent('keydown', { key, code }));
            window.dispatchEvent(new KeyboardEvent('keyup', { key, code }));
        };
        window.handstackDriverNow = () => {
            ++steps;
            if (steps === 1) {
                window.handstackStart = performance.now();
                press('F1', 'F1');
                return 0;
            }
            if (steps % 40 === 0) press('ArrowDown', 'ArrowDown');
            if (steps === 4000) {
                window.handstackEnd = performance.now();
                throw new Error('the benchmark is over');
            }
            return 5;
        };
    });
    page.on('pageerror', () => {});
    await page.goto(`${site}/?clock=manual&calendar=1001`);
    await page.waitForFunction(() => window.handstackEnd > 0, null, { timeout: 60000 });
    const ms = await page.evaluate(() => window.handstackEnd - window.handstackStart);
    await context.close();
    return ms;
}

// The two modules take turns, so that a machine's changing load falls on both.
let other = null;
if (process.env.NO_ASYNCIFY_DIR) {
    other = await serveSite(SITE_DIR, process.env.NO_ASYNCIFY_DIR);
}
const withTimes = [];
const withoutTimes = [];
for (let run = 0; run < 9; ++run) {
    withTimes.push(await GameWithoutWaits(origin));
    if (other) withoutTimes.push(await GameWithoutWaits(other.origin));
}
const withAsyncify = Median(withTimes);
console.log(`A game of 70 drops without waits (4000 steps, median of 9): ${withAsyncify.toFixed(1)} ms`);
if (other) {
    const without = Median(withoutTimes);
    console.log(`  the same without Asyncify: ${without.toFixed(1)} ms (Asyncify: ${(((withAsyncify - without) / without) * 100).toFixed(0)}% slower)`);
    other.server.close();
}

await browser.close();
server.close();
