#!/usr/bin/env node
// The page's speed as a phone sees it, in headless Chromium on this machine (390x844 CSS pixels,
// pixel ratio 3, touch): the first frame's time after the page starts loading, the page's download,
// and frame times with 100 ragdolls dragged out of the catalogue onto one spot of the Meadow.
//   node web/bench.js URL [RAGDOLLS] [SECONDS]
// RP_BENCH_DENSITY=full: at the phone's full density (the page caps drawing at pixel ratio 2).
// Prints web_heap100_p95_ms=… (the frame's own work: input, world, drawing) web_frame_interval_p95_ms=…
// (the browser's frame to frame time) web_first_frame_ms=… web_bytes=… (scripts/web.sh prints the page's size compressed).
"use strict";
const P = require("./phone.js");

const url = process.argv[2] || "http://127.0.0.1:8080/";
const count = Number(process.argv[3] || 100);
const seconds = Number(process.argv[4] || 10);
const p95 = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * 0.95))] : NaN; };

(async () => {
  const browser = await P.launch();
  try {
    // RP_BENCH_DPR=1 runs the same phone at pixel ratio 1: the difference is the cost of drawing more pixels.
    const dpr = Number(process.env.RP_BENCH_DPR || P.PORTRAIT.deviceScaleFactor);
    const ph = await P.openPhone(browser, url, { ...P.PORTRAIT, deviceScaleFactor: dpr });
    let bytes = 0;
    // RP_BENCH_DENSITY=full draws at the phone's full density (the page draws at most at ratio 2 otherwise).
    const full = process.env.RP_BENCH_DENSITY === "full";
    await ph.page.goto(url + "?seed=3" + (full ? "&density=full" : ""), { waitUntil: "load" });
    const firstFrame = await ph.page.evaluate(() => new Promise((done) => {
      const poll = () => (window.Module && Module.calledRun && Module._rp_frames_run() > 0 ? done(performance.now()) : requestAnimationFrame(poll));
      poll();
    }));
    // What the page downloaded, as the browser counts it (bodies as sent: the local server does not compress).
    bytes = await ph.page.evaluate(() => performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
      .reduce((n, e) => n + (e.encodedBodySize || 0), 0));
    await P.sleep(1500);
    await P.tap(ph, 195, 437, 1500);   // Play
    await P.tap(ph, 119, 269, 3500);   // the Meadow
    for (let i = 0; i < count; ++i) await P.drag(ph, 43, 802, 150, -420, 4, 60);  // the first card, onto one spot
    await P.sleep(2000);
    await ph.page.evaluate(() => Module._rp_step_clear());
    const intervals = await ph.page.evaluate((ms) => new Promise((done) => {
      const out = []; let last = performance.now(); const end = last + ms;
      const tick = (t) => { out.push(t - last); last = t; if (t < end) requestAnimationFrame(tick); else done(out); };
      requestAnimationFrame(tick);
    }), seconds * 1000);
    const steps = await ph.page.evaluate(() => { const n = Module._rp_step_count(); const a = []; for (let i = 0; i < n; ++i) a.push(Module._rp_step_ms(i)); return a; });
    await P.shot(ph, process.env.RP_BENCH_SHOTS || "/tmp", "web-heap" + count);
    const spawns = ((await P.readGameFile(ph, "log.txt")).match(/Данные сохранены/g) || []).length;
    const canvas = await ph.page.evaluate(() => { const c = document.getElementById("canvas"); return c.width + "x" + c.height; });
    console.log(`web_ragdolls_spawned=${spawns} web_frames=${steps.length} pixel_ratio=${dpr} canvas=${canvas}`);
    console.log(`web_heap${count}_p95_ms=${p95(steps).toFixed(2)} web_frame_interval_p95_ms=${p95(intervals).toFixed(2)} ` +
                `web_first_frame_ms=${Math.round(firstFrame)} web_bytes=${bytes}`);
    if (ph.errors.length) console.log("console errors: " + ph.errors.slice(0, 3).join(" | "));
  } finally {
    await browser.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
