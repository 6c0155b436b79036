// The page in chromium (Playwright, headless), served from localhost: the
// title picture, a falling card, the screens of the moments scripts against
// the headless backend's, a game into the Hall of Fame kept across a reload,
// a storage that refuses writes, two tabs entering names at once or one after
// the other (both kept, shown in both), a game by touch on a phone, the board fitted
// to any viewport, a game pad, full screen, the pause when the page is hidden
// or left, the page working offline, what the page says to a screen reader, and
// replays kept, downloaded and watched.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';

import { serveSite } from './site-server.mjs';

const require = createRequire(path.join(process.env.NODE_MODULES, 'playwright-core', 'package.json'));
const { chromium } = require('playwright-core');

const SITE_DIR = process.env.SITE_DIR;
const REFERENCE_DIR = process.env.REFERENCE_DIR;
const PAGE_DIR = process.env.PAGE_DIR;
const MOMENTS_DIR = process.env.MOMENTS_DIR;

// Where the title picture lies on the screen.
const TITLE_PICTURE = { x: 186, y: 62, width: 154, height: 244 };
// The white of the board, where the cards fall.
const BOARD = { x: 162, y: 23, width: 199, height: 370 };

let server;
let origin;
let browser;

before(async () => {
    ({ server, origin } = await serveSite(SITE_DIR));
    browser = await chromium.launch({ executablePath: process.env.CHROMIUM, headless: true, args: ['--no-sandbox'] });
});

after(async () => {
    await browser?.close();
    server?.close();
});

async function NewPage(context) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
        // The page asks its origin whether it is a score server; a plain web
        // server's 404 to that is the expected "no".
        if (message.location().url.endsWith('/healthz')) return;
        if (message.type() === 'error' || message.type() === 'warning') errors.push(message.text());
    });
    page.errors = errors;
    return page;
}

async function WaitFirstFrame(page) {
    await page.waitForFunction(() => window.handstackFirstPaint > 0, null, { timeout: 15000 });
}

// The canvas as RGB bytes.
async function CanvasImage(page) {
    const image = await page.evaluate(() => {
        // Read through a copy made for reading, so the page's canvas stays as it is.
        const canvas = document.getElementById('screen');
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const context = copy.getContext('2d', { willReadFrequently: true });
        context.drawImage(canvas, 0, 0);
        const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
        return { width: canvas.width, height: canvas.height, rgb: btoa(text) };
    });
    return { width: image.width, height: image.height, rgb: Buffer.from(image.rgb, 'base64') };
}

function ReadPpm(file) {
    const bytes = fs.readFileSync(file);
    const header = bytes.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    assert.ok(header, `${file} is not a PPM`);
    return { width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(header[0].length) };
}

function WritePpm(file, image) {
    fs.writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${image.width} ${image.height}\n255\n`), image.rgb]));
}

// How two images differ inside area (all of them by default): the count of
// differing pixels and their bounding box.
function Difference(a, b, area = { x: 0, y: 0, width: a.width, height: a.height }) {
    if (a.width !== b.width || a.height !== b.height) return { sizes: `${a.width}x${a.height} against ${b.width}x${b.height}`, count: -1 };
    let count = 0;
    const box = { left: Infinity, top: Infinity, right: -1, bottom: -1 };
    for (let y = area.y; y < area.y + area.height; ++y) {
        for (let x = area.x; x < area.x + area.width; ++x) {
            const i = (y * a.width + x) * 3;
            if (a.rgb[i] === b.rgb[i] && a.rgb[i + 1] === b.rgb[i + 1] && a.rgb[i + 2] === b.rgb[i + 2]) continue;
            ++count;
            box.left = Math.min(box.left, x);
            box.top = Math.min(box.top, y);
            box.right = Math.max(box.right, x + 1);
            box.bottom = Math.max(box.bottom, y + 1);
        }
    }
    return count === 0 ? { count } : { count, box };
}

// The topmost row of the area that is not all white, -1 for none.
function FirstInkedRow(image, area) {
    for (let y = area.y; y < area.y + area.height; ++y) {
        for (let x = area.x; x < area.x + area.width; ++x) {
            const i = (y * image.width + x) * 3;
            if (image.rgb[i] !== 255 || image.rgb[i + 1] !== 255 || image.rgb[i + 2] !== 255) return y;
        }
    }
    return -1;
}

// The game and its key line as the page shows them, for people to look at.
async function PageScreenshot(page, file) {
    const screen = await page.locator('#screen').boundingBox();
    const keys = await page.locator('#keys').boundingBox();
    const left = Math.max(0, Math.min(screen.x, keys.x) - 16);
    const top = Math.max(0, screen.y - 16);
    const right = Math.max(screen.x + screen.width, keys.x + keys.width) + 16;
    const bottom = keys.y + keys.height + 16;
    await page.screenshot({ path: file, clip: { x: left, y: top, width: right - left, height: bottom - top } });
}

// The board column (0 to 3) whose cells hold ink in the rows from y on, -1 for none.
function InkedColumn(image, y) {
    for (let x = BOARD.x; x < BOARD.x + BOARD.width; ++x) {
        const i = (y * image.width + x) * 3;
        if (image.rgb[i] !== 255 || image.rgb[i + 1] !== 255 || image.rgb[i + 2] !== 255) return Math.floor((x - BOARD.x) / 50);
    }
    return -1;
}

// A moments script, as tests/web/WebReference.cpp reads it.
function ReadMoments(name) {
    const lines = [];
    for (let line of fs.readFileSync(path.join(MOMENTS_DIR, `${name}.moments`), 'utf8').split('\n')) {
        line = line.replace(/#.*/, '').trim();
        if (line) lines.push({ verb: line.split(/\s+/)[0], words: line.split(/\s+/).slice(1) });
    }
    const steps = [];
    for (let i = 0; i < lines.length; ++i) {
        if (lines[i].verb !== 'repeat') {
            steps.push(lines[i]);
            continue;
        }
        let end = i + 1;
        while (end < lines.length && lines[end].verb !== 'end') ++end;
        for (let n = 0; n < Number(lines[i].words[0]); ++n) steps.push(...lines.slice(i + 1, end));
        i = end;
    }
    const script = { calendar: 1000, refuseWrites: false, viewport: { width: 1280, height: 900 }, touch: false, runs: [[]] };
    for (const step of steps) {
        if (step.verb === 'calendar') script.calendar = Number(step.words[0]);
        else if (step.verb === 'viewport') {
            script.viewport = { width: Number(step.words[0]), height: Number(step.words[1]) };
            script.touch = step.words[2] === 'touch';
        }
        else if (step.verb === 'refuse-writes') script.refuseWrites = true;
        else if (step.verb === 'restart') script.runs.push([]);
        else script.runs[script.runs.length - 1].push(step);
    }
    return script;
}

// The page's side of a moments script: the program's clock runs only as the
// driver lets it, 5 ms per wait, as the headless player's idle hook does.
function PageDriver() {
    let left = 0;
    window.handstackDriver = async () => {
        for (;;) {
            if (left > 0) {
                const step = Math.min(5, left);
                left -= step;
                return step;
            }
            const next = await window.handstackStep();
            if (next.run) left = next.run;
            else if (next.input) return 0;
            else return new Promise(() => {});  // the script has ended: the program waits for good
        }
    };
}

// The CSS point of screen pixel x, y on the page.
async function PagePoint(page, x, y) {
    const box = await page.locator('#screen').boundingBox();
    const scale = box.width / (await page.evaluate(() => document.getElementById('screen').width));
    return { x: box.x + (x + 0.5) * scale, y: box.y + (y + 0.5) * scale };
}

// A finger's gesture through the browser's own touch input (the DevTools
// protocol): a swipe of 40 CSS pixels from the board's middle, a tap, a
// two-finger tap.
async function Touch(page, cdp, gesture, words) {
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    if (gesture === 'tap') {
        const at = await PagePoint(page, Number(words[0]), Number(words[1]));
        await touch('touchStart', [at]);
        await touch('touchEnd', []);
    } else if (gesture === 'two-finger-tap') {
        const a = await PagePoint(page, 200, 200), b = await PagePoint(page, 260, 200);
        await touch('touchStart', [{ ...a, id: 0 }, { ...b, id: 1 }]);
        await touch('touchEnd', []);
    } else {
        const way = { left: [-1, 0], right: [1, 0], down: [0, 1], up: [0, -1] }[words[0]];
        const from = await PagePoint(page, 260, 200);
        await touch('touchStart', [from]);
        for (let i = 1; i <= 4; ++i) await touch('touchMove', [{ x: from.x + way[0] * 10 * i, y: from.y + way[1] * 10 * i }]);
        await touch('touchEnd', []);
    }
}

// Plays a moments script on the page, with real key presses, clicks and
// touches; the screens of its shots, by name. A restart reloads the page.
async function PlayMoments(name, prepare = async () => {}, query = '', at = origin) {
    const script = ReadMoments(name);
    const context = await browser.newContext({
        viewport: script.viewport,
        ...(script.touch ? { hasTouch: true, isMobile: true, deviceScaleFactor: 3 } : {}),
    });
    await prepare(context, script);
    const page = await NewPage(context);
    const cdp = await context.newCDPSession(page);
    const shots = {};
    let run = null;
    await page.exposeFunction('handstackStep', async () => {
        while (run.next < run.steps.length) {
            const { verb, words } = run.steps[run.next++];
            if (verb === 'run') return { run: Number(words[0]) };
            if (verb === 'key') {
                await page.keyboard.press(words[1]);
                return { input: true };
            }
            if (verb === 'type') {
                await page.keyboard.type(words[0]);
                return { input: true };
            }
            if (verb === 'click') {
                const at = await PagePoint(page, Number(words[0]), Number(words[1]));
                await page.mouse.click(at.x, at.y);
                return { input: true };
            }
            if (verb === 'swipe' || verb === 'tap' || verb === 'two-finger-tap') {
                await Touch(page, cdp, verb, words);
                return { input: true };
            }
            if (verb === 'compose') {
                // An input method's composition, then its commit.
                await cdp.send('Input.imeSetComposition', { text: words[0], selectionStart: words[0].length, selectionEnd: words[0].length });
                await cdp.send('Input.insertText', { text: words[0] });
                return { input: true };
            }
            if (verb === 'shot') {
                shots[words[0]] = await CanvasImage(page);
                await PageScreenshot(page, path.join(PAGE_DIR, name, `${words[0]}.png`));
                continue;
            }
            throw new Error(`unknown step ${verb}`);
        }
        run.done();
        return { end: true };
    });
    await page.addInitScript(PageDriver);
    // A program that fails (a trap in the module) ends no script: fail at once.
    page.on('pageerror', (error) => run?.failed(error));
    for (const steps of script.runs) {
        const ended = new Promise((resolve, reject) => (run = { steps, next: 0, done: resolve, failed: reject }));
        await page.goto(`${at}/?clock=manual&calendar=${script.calendar}${query}`);
        await ended;
    }
    const stored = await page.evaluate(() => localStorage.getItem('Handstack.scr'));
    const replays = await page.evaluate(() =>
        Object.keys(localStorage).filter((key) => /^replays\/.*\.hsr$/.test(key)).sort().map((key) => [key, localStorage.getItem(key)]));
    await context.close();
    assert.deepEqual(page.errors, [], 'the page reported errors');
    return { shots, stored, replays };
}

// Every shot of the script equals the headless backend's screen, byte for byte.
function AssertShotsEqual(name, shots) {
    const names = fs.readdirSync(path.join(REFERENCE_DIR, name)).filter((file) => file.endsWith('.ppm')).map((file) => file.slice(0, -4));
    assert.deepEqual(Object.keys(shots).sort(), names.sort(), 'the page took the shots the headless player took');
    const faults = [];
    for (const shot of names) {
        const page = shots[shot];
        WritePpm(path.join(PAGE_DIR, name, `${shot}.ppm`), page);
        const difference = Difference(page, ReadPpm(path.join(REFERENCE_DIR, name, `${shot}.ppm`)));
        if (difference.count !== 0) faults.push(`${shot}: ${JSON.stringify(difference)}`);
    }
    assert.deepEqual(faults, [], `the page's screens differ from the headless backend's (pages in ${PAGE_DIR})`);
}

test('the page: title, icon, a whole zoom that fits, the title picture, a card falling after F1 and moved by a held key, the game\'s keys kept from the browser, Exit', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await NewPage(context);
    await page.goto(origin);
    await WaitFirstFrame(page);
    assert.equal(await page.title(), 'Handstack 1.0');
    assert.equal((await context.request.get(`${origin}/${await page.locator('link[rel=icon]').getAttribute('href')}`)).status(), 200);
    const layout = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, shownWidth: box.width, shownHeight: box.height, bottom: document.getElementById('keys').getBoundingClientRect().bottom };
    });
    assert.equal(layout.shownWidth, layout.width * 2, 'zoom 2 fits 1280 x 900');
    assert.equal(layout.shownHeight, layout.height * 2);
    assert.ok(layout.bottom <= 900, 'the key line shows under the game');

    const title = await CanvasImage(page);
    assert.deepEqual(Difference(title, ReadPpm(path.join(REFERENCE_DIR, 'screens', 'title.ppm')), TITLE_PICTURE), { count: 0 });

    // A click on the page around the game leaves the keyboard with the game.
    await page.mouse.click(20, 20);
    await page.keyboard.press('F1');
    await page.waitForFunction(() => window.handstackFrames > 2);
    let first = -1;
    for (let tries = 0; tries < 100 && first < 0; ++tries) {
        await page.waitForTimeout(20);
        first = FirstInkedRow(await CanvasImage(page), BOARD);
    }
    assert.ok(first >= 0, 'a card appeared on the board');
    let later = first;
    for (let tries = 0; tries < 100 && later <= first; ++tries) {
        await page.waitForTimeout(50);
        later = FirstInkedRow(await CanvasImage(page), BOARD);
    }
    assert.ok(later > first, `the card fell (its top from row ${first} to ${later})`);

    // A letter held down: the press and each repeat the keyboard sends move
    // the card one column, as on the desktop.
    const image = await CanvasImage(page);
    const column = InkedColumn(image, FirstInkedRow(image, BOARD) + 5);
    assert.ok(column >= 0, 'the falling card is found');
    const [key, step] = column <= 1 ? ['l', 1] : ['j', -1];
    await page.keyboard.down(key);
    await page.keyboard.down(key);  // held: the keyboard's repeat
    await page.keyboard.up(key);
    let moved = column;
    for (let tries = 0; tries < 50 && moved === column; ++tries) {
        await page.waitForTimeout(20);
        const now = await CanvasImage(page);
        moved = InkedColumn(now, FirstInkedRow(now, BOARD) + 5);
    }
    assert.equal(moved, column + 2 * step, `the card went from column ${column} two columns on`);

    // The game's keys are kept from the browser (no scrolling, no help page);
    // reload, full screen and shortcuts with Ctrl stay the browser's, and so
    // do a dead key and a key an input method is composing with, whose text
    // the browser makes and the page takes when it comes.
    const prevented = await page.evaluate(() => {
        const result = {};
        const keys = [['ArrowDown'], ['ArrowLeft'], ['F1'], ['Backspace'], ['F5'], ['r', true], ['Dead', false, 'BracketLeft'], ['e', false, 'KeyE', 229]];
        for (const [key, ctrlKey = false, code = key, keyCode = 0] of keys) {
            const event = new KeyboardEvent('keydown', { key, code, ctrlKey, keyCode, cancelable: true });
            window.dispatchEvent(event);
            result[(ctrlKey ? 'Ctrl+' : '') + key + (keyCode ? ` (${keyCode})` : '')] = event.defaultPrevented;
        }
        return result;
    });
    assert.deepEqual(prevented, { ArrowDown: true, ArrowLeft: true, F1: true, Backspace: true, F5: false, 'Ctrl+r': false, Dead: false, 'e (229)': false });

    // Exit, through the menu with the mouse: the program ends and the page says so.
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + 24.5 * 2, box.y + 9.5 * 2);  // Game
    await page.waitForTimeout(200);
    await page.mouse.click(box.x + 30.5 * 2, box.y + 130.5 * 2);  // its Exit item
    await page.waitForFunction(() => document.body.classList.contains('ended'));
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('the title, a game and the Help dialog show the headless backend\'s very pixels', async () => {
    AssertShotsEqual('screens', (await PlayMoments('screens')).shots);
});

// Asyncify carries only the functions that can be on the stack during a wait;
// with a turn for the browser at every present, every one of them waits.
test('the same screens when the program gives the browser a turn at every chance', async () => {
    AssertShotsEqual('screens', (await PlayMoments('screens', undefined, '&turns=every')).shots);
});

test('a game into the Hall of Fame: the name entered is saved and shows in the Top 10 after a reload', async () => {
    const { shots, stored } = await PlayMoments('fame');
    AssertShotsEqual('fame', shots);
    // The page's storage holds the file the desktop program writes, byte for byte.
    const file = fs.readFileSync(path.join(REFERENCE_DIR, 'fame', 'Handstack.scr'));
    assert.ok(stored !== null, 'the file is in the page\'s storage');
    assert.deepEqual(Buffer.from(stored, 'latin1'), file);
    assert.ok(file.includes('Ada'));
});

test('a storage that refuses to write: "File write failed." at start and after the game, the table kept in memory', async () => {
    const { shots, stored } = await PlayMoments('refused', async (context) => {
        await context.addInitScript(() => {
            Storage.prototype.setItem = function () {
                throw new DOMException('The storage is full.', 'QuotaExceededError');
            };
        });
    });
    AssertShotsEqual('refused', shots);
    assert.equal(stored, null);
});

// A tab of the page in context, playing steps as the moments scripts do, with
// the page's own clock; play(steps) resolves once they are spent (the
// program then waits for more).
async function OpenTab(context, calendar) {
    const page = await NewPage(context);
    const tab = { page, steps: [], idle: null, more: null };
    tab.play = (steps) =>
        new Promise((resolve) => {
            tab.steps.push(...steps);
            tab.idle = resolve;
            const more = tab.more;
            tab.more = null;
            if (more) more();
        });
    await page.exposeFunction('handstackStep', async () => {
        for (;;) {
            while (tab.steps.length) {
                const { verb, words } = tab.steps.shift();
                if (verb === 'run') return { run: Number(words[0]) };
                if (verb === 'key') {
                    await page.keyboard.press(words[0]);
                    return { input: true };
                }
                if (verb === 'type') {
                    await page.keyboard.type(words[0]);
                    return { input: true };
                }
            }
            const idle = tab.idle;
            tab.idle = null;
            if (idle) idle();
            await new Promise((resolve) => (tab.more = resolve));
        }
    });
    await page.addInitScript(PageDriver);
    await page.goto(`${origin}/?clock=manual&calendar=${calendar}`);
    return tab;
}

// The Top 10 panel of a tab's canvas (the client area lies below the menu bar).
async function TopTenPanel(page) {
    const image = await CanvasImage(page);
    const top = image.height - 382;
    const rows = [];
    for (let y = 197 + top; y < 346 + top; ++y) rows.push(image.rgb.subarray((y * image.width + 388) * 3, (y * image.width + 517) * 3).toString('base64'));
    return rows.join('');
}

function NamesStored(stored) {
    const bytes = Buffer.from(stored ?? '', 'latin1').toString('latin1').replace(/\r\n/g, '\n');
    const names = [];
    for (let i = 0; i + 20 <= bytes.length; i += 20) names.push(bytes.slice(i, i + 16).split('\0')[0]);
    return names;
}

// The game that calendar 1001 deals ends with a Full House's 20 points when
// every card is dropped where it appears: both tabs qualify, the table fresh.
const TO_NAME_ENTRY = [{ verb: 'key', words: ['F1'] }, { verb: 'run', words: ['300'] }];
for (let i = 0; i < 70; ++i) TO_NAME_ENTRY.push({ verb: 'key', words: ['ArrowDown'] }, { verb: 'run', words: ['200'] });
const CONFIRM = [{ verb: 'key', words: ['Enter'] }, { verb: 'run', words: ['500'] }];
const SETTLE = [{ verb: 'run', words: ['500'] }];

for (const order of ['at once', 'the first tab first', 'the second tab first']) {
    test(`two tabs confirming a name ${order}: both names kept, and shown in both tabs`, async () => {
        const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
        const first = await OpenTab(context, 1001);
        const second = await OpenTab(context, 1001);
        await Promise.all([first.play(TO_NAME_ENTRY), second.play(TO_NAME_ENTRY)]);
        await Promise.all([first.play([{ verb: 'type', words: ['Ann'] }]), second.play([{ verb: 'type', words: ['Bob'] }])]);
        if (order === 'at once') {
            await Promise.all([first.play(CONFIRM), second.play(CONFIRM)]);
        } else {
            const [a, b] = order === 'the first tab first' ? [first, second] : [second, first];
            await a.play(CONFIRM);
            await b.play(CONFIRM);
        }
        // Each tab hears of the other's save and shows it.
        await Promise.all([first.play(SETTLE), second.play(SETTLE)]);
        const stored = await first.page.evaluate(() => localStorage.getItem('Handstack.scr'));
        const names = NamesStored(stored);
        assert.ok(names.includes('Ann') && names.includes('Bob'), `both names stored: ${names}`);
        assert.equal(names.filter((name) => name === 'Guest').length, 8, `each once: ${names}`);
        // A third tab loads the stored table: the other two show the same.
        const third = await OpenTab(context, 1001);
        await third.play(SETTLE);
        const expected = await TopTenPanel(third.page);
        // A save made in one tab's last turns reaches the other as an event
        // that its next turns take: a few more turns, at most, for both.
        for (let turn = 0; turn < 5; ++turn) {
            const shown = await Promise.all([TopTenPanel(first.page), TopTenPanel(second.page)]);
            if (shown[0] === expected && shown[1] === expected) break;
            await Promise.all([first.play(SETTLE), second.play(SETTLE)]);
        }
        assert.equal(await TopTenPanel(first.page), expected, 'the first tab shows both names');
        assert.equal(await TopTenPanel(second.page), expected, 'the second tab shows both names');
        for (const tab of [first, second, third]) assert.deepEqual(tab.page.errors, [], 'the page reported errors');
        await context.close();
    });
}

// The page listens for other tabs' changes of its storage only once its first
// frame is painted; a change made before that (here by the page itself, as
// the first frame is put, where another tab's write would land) still reaches
// the program: its Top 10 shows the stored table, as a page loaded afterwards does.
test('a change of the storage before the page listens for other tabs reaches the program', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await NewPage(context);
    await page.addInitScript(() => {
        let row = (name, score) => name.padEnd(16, '\0') + String.fromCharCode(score & 0xff, (score >> 8) & 0xff, 0, 0);
        let table = row('Zed', 999) + row('Yan', 500);
        for (let i = 2; i < 10; ++i) table += row('Guest', 0);
        let frame;
        Object.defineProperty(window, 'handstackFirstFrame', {
            configurable: true,
            get: () => frame,
            set: (value) => {
                if (frame === undefined) localStorage.setItem('Handstack.scr', table);
                frame = value;
            },
        });
    });
    await page.goto(origin);
    await WaitFirstFrame(page);
    const later = await NewPage(context);
    await later.goto(origin);
    await WaitFirstFrame(later);
    const expected = await TopTenPanel(later);
    let shown = await TopTenPanel(page);
    for (let turn = 0; turn < 20 && shown !== expected; ++turn) {
        await page.waitForTimeout(100);
        shown = await TopTenPanel(page);
    }
    assert.equal(shown, expected, 'the first page shows the table stored before it listened');
    assert.deepEqual(NamesStored(await page.evaluate(() => localStorage.getItem('Handstack.scr'))).slice(0, 2), ['Zed', 'Yan']);
    assert.deepEqual(page.errors, [], 'the page reported errors');
    await context.close();
});

test('a whole game on a phone by touch: Start from the menu, swipes, taps, a two-finger pause, the name through an input method', async () => {
    const { shots, stored } = await PlayMoments('touch');
    AssertShotsEqual('touch', shots);
    const file = fs.readFileSync(path.join(REFERENCE_DIR, 'touch', 'Handstack.scr'));
    assert.ok(file.subarray(0, 4).equals(Buffer.from([0x5a, 0x6f, 0xe9, 0])), 'the name "Zo\u00e9" in Windows-1252');
    assert.deepEqual(Buffer.from(stored, 'latin1'), file);
});

test('the board fits any viewport: a whole zoom in device pixels where 1x fits, else scaled down with the touch hints', async () => {
    const cases = [
        { name: 'desktop', viewport: { width: 1280, height: 900 }, ratio: 1, zoom: 2, hints: false },
        { name: 'desktop-125', viewport: { width: 1536, height: 864 }, ratio: 1.25, zoom: 2, hints: false },
        { name: 'phone', viewport: { width: 390, height: 844 }, ratio: 3, touch: true, hints: true },
        { name: 'small-window', viewport: { width: 400, height: 300 }, ratio: 1, hints: true },
        { name: 'phone-landscape', viewport: { width: 844, height: 390 }, ratio: 3, touch: true, hints: true },
    ];
    for (const c of cases) {
        const context = await browser.newContext({
            viewport: c.viewport, deviceScaleFactor: c.ratio, ...(c.touch ? { hasTouch: true, isMobile: true } : {}),
        });
        const page = await NewPage(context);
        await page.goto(origin);
        await WaitFirstFrame(page);
        const seen = await page.evaluate(() => {
            const canvas = document.getElementById('screen');
            const box = canvas.getBoundingClientRect();
            const visible = (selector) => {
                const element = document.querySelector(selector);
                const where = element.getBoundingClientRect();
                return getComputedStyle(element).display !== 'none' && where.width > 0 ? where : null;
            };
            return {
                box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width },
                width: canvas.width,
                zoom: window.handstackZoom,
                keys: visible('#keys .keyboard'),
                touch: visible('#keys .touch'),
                // The lowest line below the board: the keys, or the replays' buttons.
                line: Math.max(document.getElementById('keys').getBoundingClientRect().bottom,
                    document.getElementById('replays').getBoundingClientRect().bottom),
                ratio: window.devicePixelRatio,
            };
        });
        const { box } = seen;
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= c.viewport.width + 0.01 && seen.line <= c.viewport.height + 0.01,
            `${c.name}: the whole board and its line are in sight (${JSON.stringify(box)}, line to ${seen.line})`);
        assert.equal(!!seen.touch, c.hints, `${c.name}: the touch hints`);
        assert.equal(!!seen.keys, !c.hints, `${c.name}: the key line`);
        if (c.zoom) {
            assert.deepEqual(seen.zoom, { devicePixels: c.zoom, cssPixels: c.zoom / c.ratio, scaled: false }, c.name);
            // On the device-pixel grid, so that every pixel is whole.
            assert.ok(Math.abs(box.left * c.ratio - Math.round(box.left * c.ratio)) < 0.01 && Math.abs(box.top * c.ratio - Math.round(box.top * c.ratio)) < 0.01,
                `${c.name}: the board lies on whole device pixels (${box.left}, ${box.top})`);
        } else {
            assert.ok(seen.zoom.scaled && seen.zoom.cssPixels < 1, `${c.name}: scaled down (${JSON.stringify(seen.zoom)})`);
            // As large as fits: it touches the viewport's width or the room above the line.
            assert.ok(box.width >= c.viewport.width - 1 || seen.line >= c.viewport.height - 24, `${c.name}: the board uses the room it has`);
        }
        await page.screenshot({ path: path.join(PAGE_DIR, `viewport-${c.name}.png`) });
        assert.deepEqual(page.errors, []);
        await context.close();
    }
});

// A stand-in pad: navigator.getGamepads answers with one standard pad whose
// buttons and stick the test sets (window.handstackTestPad).
function TestPad() {
    window.handstackTestPad = { connected: true, pressed: new Set(), axes: [0, 0, 0, 0] };
    navigator.getGamepads = () => {
        const pad = window.handstackTestPad;
        if (!pad.connected) return [null, null, null, null];
        const buttons = Array.from({ length: 17 }, (_, i) => ({ pressed: pad.pressed.has(i), touched: pad.pressed.has(i), value: pad.pressed.has(i) ? 1 : 0 }));
        return [{ index: 0, id: 'Test pad (STANDARD GAMEPAD)', connected: true, mapping: 'standard', timestamp: performance.now(), buttons, axes: pad.axes.slice() }];
    };
}

// The falling card's column, waiting up to a second for it to differ from before.
async function FallingColumn(page, before = -2) {
    let column = -1;
    for (let tries = 0; tries < 50; ++tries) {
        const image = await CanvasImage(page);
        const top = FirstInkedRow(image, BOARD);
        column = top >= 0 ? InkedColumn(image, top + 5) : -1;
        if (column >= 0 && column !== before) return column;
        await page.waitForTimeout(20);
    }
    return column;
}

test('a game pad through the Gamepad API: West starts, the D-pad and the stick move, South drops, the table the desktop uses; pulled out, the game pauses', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    await context.addInitScript(TestPad);
    const page = await NewPage(context);
    await page.goto(origin);
    await WaitFirstFrame(page);
    // A control held for a moment, then let go: the page reads the pad every frame.
    const press = async (button) => {
        await page.evaluate((b) => window.handstackTestPad.pressed.add(b), button);
        await page.waitForTimeout(80);
        await page.evaluate((b) => window.handstackTestPad.pressed.delete(b), button);
        await page.waitForTimeout(80);
    };
    await press(2);  // West: F1
    const column = await FallingColumn(page);
    assert.ok(column >= 0, 'West started a game: a card falls');
    const [dpad, step] = column <= 1 ? [15, 1] : [14, -1];
    await press(dpad);
    const moved = await FallingColumn(page, column);
    assert.equal(moved, column + step, 'the D-pad moved the card one column');
    await page.evaluate((x) => (window.handstackTestPad.axes[0] = x), -step);
    await page.waitForTimeout(80);
    await page.evaluate(() => (window.handstackTestPad.axes[0] = 0));
    assert.equal(await FallingColumn(page, moved), column, 'the stick moved it back');
    await press(0);  // South: the drop
    let landed = false;
    for (let tries = 0; tries < 50 && !landed; ++tries) {
        await page.waitForTimeout(20);
        const image = await CanvasImage(page);
        landed = InkedColumn(image, BOARD.y + BOARD.height - 20) === column;
    }
    assert.ok(landed, 'South dropped the card to the floor of its column');
    // The pad pulled out mid-game: the player has lost the controls, the game pauses.
    for (let tries = 0; tries < 100 && (await StandsStill(page, 100)); ++tries);
    await page.evaluate(() => (window.handstackTestPad.connected = false));
    await page.waitForTimeout(200);
    assert.equal(await StandsStill(page, 1000), true, 'the pad removed: the game paused');
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('full screen through the button and Alt+Enter: the board alone at the largest whole zoom, centred on black, and back', async () => {
    const screen = { width: 1920, height: 1080 };
    const context = await browser.newContext({ viewport: { width: 900, height: 600 }, screen });
    const page = await NewPage(context);
    await page.goto(origin);
    await WaitFirstFrame(page);
    const seen = () => page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return {
            full: !!document.fullscreenElement, zoom: window.handstackZoom.devicePixels, left: box.left, top: box.top,
            keys: getComputedStyle(document.getElementById('keys')).display !== 'none', background: getComputedStyle(document.body).backgroundColor,
        };
    });
    await page.click('#fullscreen');
    await page.waitForFunction(() => !!document.fullscreenElement);
    // Headless chromium keeps its window's size in full screen: the screen's size stands in for it.
    await page.setViewportSize(screen);
    await page.waitForTimeout(100);
    assert.deepEqual(await seen(), { full: true, zoom: 2, left: (1920 - 523 * 2) / 2, top: (1080 - 402 * 2) / 2, keys: false, background: 'rgb(0, 0, 0)' });
    await page.screenshot({ path: path.join(PAGE_DIR, 'fullscreen.png') });
    // The keyboard is still the game's there.
    await page.keyboard.press('F1');
    await page.waitForFunction(() => window.handstackFrames > 3);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => !document.fullscreenElement);
    await page.setViewportSize({ width: 900, height: 600 });
    await page.waitForTimeout(100);
    const back = await seen();
    assert.deepEqual([back.full, back.zoom, back.keys, back.background], [false, 1, true, 'rgb(0, 128, 128)']);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => !!document.fullscreenElement);
    assert.deepEqual(page.errors, []);
    await context.close();
});

// The falling card's top row, -1 while none falls.
async function FallingTop(page) {
    return FirstInkedRow(await CanvasImage(page), BOARD);
}

// Whether the falling card stands still for ms.
async function StandsStill(page, ms) {
    const before = await CanvasImage(page);
    await page.waitForTimeout(ms);
    return Difference(before, await CanvasImage(page), BOARD).count === 0;
}

test('the page hidden or its window left pauses a running game; only P resumes it', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await NewPage(context);
    await page.goto(origin);
    await WaitFirstFrame(page);
    await page.keyboard.press('F1');
    await page.waitForFunction(() => window.handstackFrames > 3);
    for (let tries = 0; tries < 100 && (await FallingTop(page)) < 0; ++tries) await page.waitForTimeout(20);
    assert.equal(await StandsStill(page, 600), false, 'the card falls');

    // Another tab in front: with the focus no longer emulated, the window really blurs.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForTimeout(200);
    assert.equal(await StandsStill(page, 1500), true, 'the window left: the card stands still');
    await page.bringToFront();
    await page.waitForTimeout(200);
    assert.equal(await StandsStill(page, 1000), true, 'the window back: still paused until P');
    await page.keyboard.press('p');
    assert.equal(await StandsStill(page, 600), false, 'P resumed the game');

    // The page hidden (as the browser does when the tab goes to the back or the window is minimised).
    await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForTimeout(200);
    assert.equal(await StandsStill(page, 1500), true, 'hidden: the card stands still');
    await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
        document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.keyboard.press('p');
    assert.equal(await StandsStill(page, 600), false, 'P resumed it again');
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('options stay: Sound switched off from the menu is kept in the page\'s storage (Handstack.ini) and read at the next start; a damaged one is ignored', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await NewPage(context);
    const switchSound = async () => {
        // F10 selects "Game", Right "Option", Down opens it at "Start Level", Down "Sound".
        for (const key of ['F10', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
        await page.waitForTimeout(100);
    };
    const stored = () => page.evaluate(() => localStorage.getItem('Handstack.ini'));
    await page.goto(origin);
    await WaitFirstFrame(page);
    assert.equal(await stored(), null, 'nothing changed, nothing written');
    await switchSound();
    assert.match(await stored(), /^\[Handstack\]\nSound=0\n/, 'Sound off is written at once');
    // The next start reads it: switching again turns Sound on, not off.
    await page.reload();
    await WaitFirstFrame(page);
    await switchSound();
    assert.match(await stored(), /^\[Handstack\]\nSound=1\n/, 'the start took Sound off from the storage');
    // A damaged file: the start values (Sound on), so the switch turns it off.
    await page.evaluate(() => localStorage.setItem('Handstack.ini', '[Handstack]\nSound=maybe\n'));
    await page.reload();
    await WaitFirstFrame(page);
    await switchSound();
    assert.match(await stored(), /^\[Handstack\]\nSound=0\n/, 'a damaged file left the start values');
    // Its one line goes to the console as a warning or an error of the page.
    assert.ok(page.errors.some((text) => /Handstack\.ini is damaged/.test(text)), `no line about the damaged file: ${page.errors}`);
    await context.close();
});

test('once loaded, the page starts again without the network', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await NewPage(context);
    await page.goto(origin);
    await WaitFirstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await WaitFirstFrame(page);
    assert.equal(await page.title(), 'Handstack 1.0');
    await context.close();
});

// Every paragraph the page adds to its live regions, in order, kept by an
// observer of the test's own so that texts replaced since are read too.
function ListenToLiveRegions() {
    window.handstackSaid = [];
    document.addEventListener('DOMContentLoaded', () => {
        for (const id of ['speech', 'speech-urgent']) {
            new MutationObserver((changes) => {
                for (const change of changes)
                    for (const node of change.addedNodes) window.handstackSaid.push({ text: node.textContent, urgent: id === 'speech-urgent' });
            }).observe(document.getElementById(id), { childList: true });
        }
    });
}

// Waits for the nth announcement (from 0) and gives all made so far.
async function SaidUntil(page, count) {
    await page.waitForFunction((n) => window.handstackSaid.length >= n, count, { timeout: 10000 });
    return page.evaluate(() => window.handstackSaid);
}

test('speech: the game\'s keyboard holder is an application with a label, each step of a game reaches the live regions, keys reach the game', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await NewPage(context);
    await page.addInitScript(ListenToLiveRegions);
    await page.goto(origin);
    await WaitFirstFrame(page);

    // Chromium's accessibility tree: the game an application under its
    // label, holding the focus (so that a screen reader passes the keys on);
    // the two live regions, polite and assertive.
    const snapshot = await page.locator('body').ariaSnapshot();
    assert.match(snapshot, /- application "Handstack, a falling-card game\. F1 starts a game, S says the state, Alt opens the menu\."/);
    assert.match(snapshot, /- log/);
    const cdp = await context.newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
    const canvas = nodes.find((node) => node.role?.value === 'application');
    assert.ok(canvas, 'an application node');
    assert.match(canvas.name.value, /^Handstack, a falling-card game/);
    assert.equal(property(canvas, 'focused'), true, 'the game\'s application has the focus');
    assert.deepEqual(nodes.map((node) => property(node, 'live')).filter(Boolean).sort(), ['assertive', 'polite']);

    // A game step by step: the start and the first card; the state on S; a
    // move; a change; the menu's items as the keyboard highlights them.
    await page.keyboard.press('F1');
    let said = await SaidUntil(page, 2);
    assert.deepEqual(said[0], { text: 'Game started at level 1', urgent: false });
    const spawn = said[1].text.match(/^([A-Z][a-z]+ of [a-z]+), column ([1-4])$/);
    assert.ok(spawn && said[1].urgent, `a card and its column: ${said[1].text}`);
    const [card, column] = [spawn[1], Number(spawn[2])];
    const next = column <= 2 ? column + 1 : column - 1;
    await page.keyboard.press('s');
    said = await SaidUntil(page, 3);
    assert.match(said[2].text, new RegExp(`^Score 0, level 1, time 0 minutes \\d+ seconds\\. Falling: ${card}, column ${column}\\. Column 1: empty\\. Column 2: empty\\. Column 3: empty\\. Column 4: empty$`));
    assert.equal(said[2].urgent, false);
    await page.keyboard.press(next > column ? 'l' : 'j');
    said = await SaidUntil(page, 4);
    assert.deepEqual(said[3], { text: `column ${next}`, urgent: true });
    await page.keyboard.press('k');  // the change says the card now falling
    said = await SaidUntil(page, 5);
    assert.match(said[4].text, /^[A-Z][a-z]+ of [a-z]+$/);
    assert.equal(said[4].urgent, true);
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowRight');
    said = await SaidUntil(page, 7);
    assert.deepEqual(said.slice(5), [{ text: 'Game, submenu', urgent: true }, { text: 'Option, submenu', urgent: true }]);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');

    // The regions themselves: the polite one keeps its texts in order, the
    // assertive one only the newest, for the reader to say at once.
    const regions = await page.evaluate(() => ({
        polite: [...document.querySelectorAll('#speech p')].map((p) => p.textContent),
        urgent: [...document.querySelectorAll('#speech-urgent p')].map((p) => p.textContent),
    }));
    assert.deepEqual(regions.polite, [said[0].text, said[2].text]);
    assert.deepEqual(regions.urgent, ['Option, submenu']);
    assert.deepEqual(page.errors, []);
    await context.close();
});

// Where the Top 10 panel lies on the screen (the client area's 388, 197 to
// 517, 346 below the menu bar): a replay leaves the table as it finds it.
const TOP_TEN = { x: 386, y: 190, width: 137, height: 200 };

function WithoutTopTen(image) {
    const rgb = Buffer.from(image.rgb);
    for (let y = TOP_TEN.y; y < Math.min(image.height, TOP_TEN.y + TOP_TEN.height); ++y)
        for (let x = TOP_TEN.x; x < Math.min(image.width, TOP_TEN.x + TOP_TEN.width); ++x) rgb.fill(0, (y * image.width + x) * 3, (y * image.width + x) * 3 + 3);
    return { width: image.width, height: image.height, rgb };
}

test('replays: a game in the page is kept in its storage, byte for byte the desktop\'s, and verifies on the desktop; the desktop\'s plays in the page to the same picture', async () => {
    // The same script on the desktop's headless backend and in the page, with
    // the same clocks: the same game, so the same replay file.
    const { replays } = await PlayMoments('fame');
    assert.equal(replays.length, 1, 'one game, one replay in the page\'s storage');
    const [key, text] = replays[0];
    assert.match(key, /^replays\/19700101-001641-[34679FHJKMQRTWXY]{4}\.hsr$/);
    const pageReplay = Buffer.from(text, 'latin1');
    const desktopReplay = fs.readFileSync(path.join(REFERENCE_DIR, 'fame', 'last.hsr'));
    assert.deepEqual(pageReplay, desktopReplay, 'the page\'s replay is the desktop\'s, byte for byte');

    // The page's replay, downloaded, verifies on the desktop with no display.
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
    await context.addInitScript(([name, bytes]) => {
        if (!sessionStorage.getItem('seeded')) {
            localStorage.setItem(name, bytes);
            sessionStorage.setItem('seeded', '1');
        }
    }, [key, text]);
    const page = await NewPage(context);
    await page.goto(origin);
    await WaitFirstFrame(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-replay')]);
    assert.match(download.suggestedFilename(), /^handstack-19700101-001641-[34679FHJKMQRTWXY]{4}\.hsr$/);
    const downloaded = path.join(PAGE_DIR, 'fame', 'downloaded.hsr');
    await download.saveAs(downloaded);
    assert.deepEqual(fs.readFileSync(downloaded), pageReplay);
    const { execFileSync } = await import('node:child_process');
    const environment = { ...process.env };
    delete environment.DISPLAY;
    const verified = execFileSync(process.env.HANDSTACK_GAME, ['--verify', downloaded], { env: environment }).toString().trim();
    assert.equal(verified, 'score 20 level 1 hands 1');

    // The desktop's replay, picked as a file, plays in the page (at 4x) to the
    // picture the game ended on, the Top 10 aside.
    await page.setInputFiles('#open-replay', path.join(REFERENCE_DIR, 'fame', 'last.hsr'));
    await page.waitForFunction(() => /replay of deal/.test(document.title), null, { timeout: 15000 });
    await page.locator('#screen').focus();
    await page.keyboard.press('+');
    await page.waitForTimeout(1500);
    await PageScreenshot(page, path.join(PAGE_DIR, 'fame', 'replaying.png'));
    await page.keyboard.press('+');
    await page.waitForFunction(() => !/replay/.test(document.title), null, { timeout: 60000 });
    await page.waitForTimeout(300);
    const replayed = await CanvasImage(page);
    await PageScreenshot(page, path.join(PAGE_DIR, 'fame', 'replayed.png'));
    const ended = ReadPpm(path.join(REFERENCE_DIR, 'fame', 'entered.ppm'));
    const difference = Difference(WithoutTopTen(replayed), WithoutTopTen(ended));
    assert.equal(difference.count, 0, `the replay ends on another picture: ${JSON.stringify(difference)}`);
    assert.deepEqual(page.errors, []);
    await context.close();
});

// handstack-server serving the page's folder, on a free loopback port, its
// database in a temporary folder.
async function StartScoreServer() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'handstack-page-scores-'));
    const child = spawn(process.env.SCORE_SERVER, ['--listen', '127.0.0.1:0', '--database', `sqlite:${folder}/scores.db`, '--site', SITE_DIR],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    const at = await new Promise((resolve, reject) => {
        let out = '';
        child.stdout.on('data', (chunk) => {
            out += chunk;
            const found = out.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
            if (found) resolve(found[1]);
        });
        child.on('exit', (code) => reject(new Error(`the score server ended with ${code}`)));
    });
    return { child, at, folder };
}

test('a game in the page that handstack-server serves reaches it: taken with its replayed score and listed', async () => {
    const scores = await StartScoreServer();
    try {
        await PlayMoments('fame', async () => {}, '', scores.at);
        let rows = [];
        for (let i = 0; i < 100 && rows.length === 0; ++i) {
            rows = await (await fetch(`${scores.at}/api/v1/scores?board=all`)).json();
            if (rows.length === 0) await new Promise((resolve) => setTimeout(resolve, 100));
        }
        assert.equal(rows.length, 1, 'one game on the shared board');
        assert.equal(rows[0].name, 'Ada');
        assert.equal(rows[0].score, 20);
        const replay = Buffer.from(await (await fetch(`${scores.at}/api/v1/replays/${rows[0].id}`)).arrayBuffer());
        assert.equal(replay.subarray(0, 3).toString('latin1'), 'HSR');
    } finally {
        scores.child.kill();
        fs.rmSync(scores.folder, { recursive: true, force: true });
    }
});
