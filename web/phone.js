// A phone in headless Chromium, driven over the DevTools protocol (puppeteer-core): a touch
// screen of 390x844 CSS pixels at pixel ratio 3. Shared by the phone test and the speed page.
"use strict";
const path = require("path");
const fs = require("fs");

function loadPuppeteer() {
  const cache = process.env.RP_WEB_CACHE || path.join(__dirname, "..", ".web-cache");
  return require(path.join(cache, "node", "node_modules", "puppeteer-core"));
}

const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

async function launch() {
  const puppeteer = loadPuppeteer();
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
                "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  const executablePath = process.env.RP_CHROMIUM || "/usr/bin/chromium";
  return puppeteer.launch({ executablePath, args, headless: true, protocolTimeout: 120000 });
}

// A page as the phone: watches the console and errors.
async function openPhone(browser, url, viewport = PORTRAIT) {
  const page = await browser.newPage();
  const log = [];
  const errors = [];
  page.on("console", (m) => {
    log.push(`${m.type()}: ${m.text()}`);
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("page error: " + e.message + " at " + String(e.stack || "").split("\n").slice(1, 14).join(" / ")));
  page.on("requestfailed", (r) => errors.push("request failed: " + r.url() + " " + (r.failure() ? r.failure().errorText : "")));
  await page.emulate({ viewport, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36" });
  const cdp = await page.target().createCDPSession();
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  return { page, cdp, log, errors, url };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function touch(phone, type, points) {
  await phone.cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map(([x, y], i) => ({ x, y, id: i, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(phone, x, y, after = 400) {
  await touch(phone, "touchStart", [[x, y]]);
  await sleep(60);
  await touch(phone, "touchEnd", []);
  await sleep(after);
}

// One finger from (x, y) by (dx, dy) in steps.
async function drag(phone, x, y, dx, dy, steps = 12, after = 800) {
  await touch(phone, "touchStart", [[x, y]]);
  await sleep(50);
  for (let i = 1; i <= steps; ++i) {
    await touch(phone, "touchMove", [[x + (dx * i) / steps, y + (dy * i) / steps]]);
    await sleep(35);
  }
  await touch(phone, "touchEnd", []);
  await sleep(after);
}

// Two fingers about (cx, cy), from gap `from` to gap `to` (CSS pixels).
async function pinch(phone, cx, cy, from, to, steps = 10, after = 800) {
  const at = (g) => [[cx - g / 2, cy], [cx + g / 2, cy]];
  await touch(phone, "touchStart", at(from));
  await sleep(50);
  for (let i = 1; i <= steps; ++i) {
    await touch(phone, "touchMove", at(from + ((to - from) * i) / steps));
    await sleep(35);
  }
  await touch(phone, "touchEnd", []);
  await sleep(after);
}

async function shot(phone, dir, name) {
  fs.mkdirSync(dir, { recursive: true });
  const file = path.join(dir, name + ".png");
  await phone.page.screenshot({ path: file });
  return file;
}

// A file of the game's data folder as the page sees it ("" when missing).
async function readGameFile(phone, name) {
  return phone.page.evaluate((n) => {
    try { return FS.readFile("/save/" + n, { encoding: "utf8" }); } catch (e) { return ""; }
  }, name);
}

// Waits until the game has run frames (its canvas sized and drawn).
async function waitForGame(phone, timeout = 60000) {
  await phone.page.waitForFunction(() => window.Module && Module.calledRun && Module._rp_frames_run() > 0, { timeout, polling: 100 });
}

module.exports = { PORTRAIT, LANDSCAPE, launch, openPhone, sleep, tap, drag, pinch, shot, readGameFile, waitForGame, touch };

// Decodes a PNG as Chromium writes it (8 bits per channel, RGB or RGBA, not interlaced).
function decodePng(buf) {
  const zlib = require("zlib");
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString("latin1", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("unexpected PNG layout");
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error("unexpected PNG colour type " + data[9]);
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  const prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)];
    raw.copy(cur, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = cur[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      cur[i] = v & 255;
    }
    cur.copy(prev);
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = cur[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? cur[x * channels + 3] : 255;
    }
  }
  return { width, height, data: out };
}

// Pixels that differ clearly between two screenshots of the same size.
function changedPixels(a, b) {
  const pa = decodePng(fs.readFileSync(a)), pb = decodePng(fs.readFileSync(b));
  if (pa.width !== pb.width || pa.height !== pb.height) throw new Error("screenshots differ in size");
  let n = 0;
  for (let i = 0; i < pa.data.length; i += 4) {
    const d = Math.abs(pa.data[i] - pb.data[i]) + Math.abs(pa.data[i + 1] - pb.data[i + 1]) + Math.abs(pa.data[i + 2] - pb.data[i + 2]);
    if (d > 60) ++n;
  }
  return n;
}

module.exports.decodePng = decodePng;
module.exports.changedPixels = changedPixels;
