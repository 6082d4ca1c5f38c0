#!/usr/bin/env node
// The game as a phone plays it, in headless Chromium: 390x844 CSS pixels at pixel ratio 3, touch
// only. Menu, the shop's free spin, a locked map unlocked by its advertisement, a map, a ragdoll
// dragged out of the catalogue (seen in the pixels), a pinch, a turn to landscape and back, then a
// reload that must keep the unlock and the crystals. Any console error fails it.
//
//   node web/phone_test.js URL OUTDIR      (scripts/web.sh --test serves the page and runs it)
// Prints PASS/FAIL per check; the exit status is the number of failed checks.
"use strict";
const P = require("./phone.js");

const url = process.argv[2] || "http://127.0.0.1:8080/";
const out = process.argv[3] || "web-test";
let fails = 0;
let checkPh = null;
function check(name, ok, detail = "") {
  if (checkPh && checkPh.errors.length) detail += ` [${checkPh.errors.length} console error(s) so far]`;
  console.log(`${ok ? "PASS" : "FAIL"}  ${name}${detail ? "  (" + detail + ")" : ""}`);
  if (!ok) ++fails;
}
const prefsOf = async (ph) => {
  const text = await P.readGameFile(ph, "prefs.json");
  try { return JSON.parse(text || "{}"); } catch (e) { return { unreadable: text }; }
};
const logOf = (ph) => P.readGameFile(ph, "log.txt");

(async () => {
  const browser = await P.launch();
  try {
    const ph = await P.openPhone(browser, url);
    checkPh = ph;
    const started = Date.now();
    // A fixed seed: the same spin of the wheel on every run.
    await ph.page.goto(url + "?seed=2", { waitUntil: "load" });
    await P.waitForGame(ph);
    check("the first frame is drawn within 10 s", Date.now() - started < 10000, `${Date.now() - started} ms`);
    await P.sleep(1500);
    const css = await ph.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight, dpr: window.rpScreenDensity(),
               touch: getComputedStyle(document.body).touchAction, overscroll: getComputedStyle(document.body).overscrollBehaviorY };
    });
    // Drawn at the screen's density up to twice the CSS pixels (the page caps it there: 3 would be 2.25 times the pixels).
    const density = Math.min(css.dpr, 2);
    check("the game fills the screen, drawn at the screen's density up to 2", css.cw === 390 && css.ch === 844 && css.dpr === 3 &&
          css.w === 390 * density && css.h === 844 * density, JSON.stringify(css));
    check("the browser's own gestures are off", css.touch === "none" && css.overscroll === "none");
    await P.shot(ph, out, "01-menu");

    // The shop's free spin, then its prize taken.
    await P.tap(ph, 195, 499, 1500);
    await P.tap(ph, 195, 673, 8000);
    await P.shot(ph, out, "02-spun");
    await P.tap(ph, 195, 760, 1500);
    await P.shot(ph, out, "03-taken");
    await P.tap(ph, 72, 171, 1600);

    // Play, and the locked Factory: its advertisement watched to the end unlocks it.
    await P.tap(ph, 195, 437, 1500);
    await P.shot(ph, out, "04-maps");
    await P.tap(ph, 271, 603, 16500);
    await P.shot(ph, out, "05-ad-watched");
    await P.tap(ph, 278, 577, 1000);   // its Close button, at the card's lower right inside the screen
    check("the advertisement unlocks the Factory", /Map unlocked: map8/.test(await logOf(ph)));

    // The Meadow; a ragdoll dragged up out of the first card into the sky.
    await P.tap(ph, 119, 269, 3500);
    const before = await P.shot(ph, out, "06-meadow");
    const spawnsBefore = ((await logOf(ph)).match(/Данные сохранены/g) || []).length;
    await P.drag(ph, 43, 802, 150, -420, 14, 1500);
    const after = await P.shot(ph, out, "07-ragdoll");
    const changed = P.changedPixels(before, after);
    const spawnsAfter = ((await logOf(ph)).match(/Данные сохранены/g) || []).length;
    check("a ragdoll dragged out of the catalogue is in the world", spawnsAfter > spawnsBefore && changed > 3000,
          `${changed} device pixels changed, ${spawnsAfter - spawnsBefore} spawn(s)`);

    // Two fingers pinch the view in; the picture changes.
    await P.pinch(ph, 195, 400, 220, 80, 10, 1200);
    const pinched = await P.shot(ph, out, "08-pinched");
    check("a pinch zooms the view", P.changedPixels(after, pinched) > 20000);

    // Landscape and back: the game follows the screen.
    await ph.page.setViewport(P.LANDSCAPE);
    await P.sleep(1500);
    const land = await ph.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    await P.shot(ph, out, "09-landscape");
    check("the game follows a turn to landscape", land[0] === 844 * density && land[1] === 390 * density, land.join("x"));
    await ph.page.setViewport(P.PORTRAIT);
    await P.sleep(1500);

    // Reload: the unlock and the crystals are still there.
    const kept = await prefsOf(ph);
    await ph.page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
    await P.sleep(500);
    await ph.page.reload({ waitUntil: "load" });
    await P.waitForGame(ph);
    await P.sleep(1500);
    const back = await prefsOf(ph);
    check("the crystals won are kept across a reload", (kept.currentCrystals || 0) > 0 && back.currentCrystals === kept.currentCrystals,
          `${kept.currentCrystals} before, ${back.currentCrystals} after`);
    check("the unlocked map is kept across a reload", "map8" in back, Object.keys(back).join(","));
    await P.tap(ph, 195, 437, 1500);
    await P.shot(ph, out, "10-maps-after-reload");

    checkPh = null;
    check("the console shows no error", ph.errors.length === 0, ph.errors.slice(0, 3).join(" | "));
    await ph.page.close();

    // A private window with no storage: the game plays and says progress will not be kept.
    const ctx = await browser.createBrowserContext();
    const priv = await P.openPhone(ctx, url);
    await priv.page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { get() { throw new Error("denied"); } }));
    await priv.page.goto(url, { waitUntil: "load" });
    await P.waitForGame(priv);
    await P.sleep(1000);
    const noteText = await priv.page.evaluate(() => { const n = document.getElementById("note"); return n.style.display === "block" ? n.textContent : ""; });
    await P.shot(priv, out, "11-no-storage");
    check("without storage the game runs and says progress will not be kept", /will not be kept/.test(noteText), noteText);

    // A browser without WebAssembly gets a page that says what is missing.
    const old = await P.openPhone(ctx, url);
    await old.page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await old.page.goto(url, { waitUntil: "load" });
    await P.sleep(500);
    const fatalText = await old.page.evaluate(() => document.getElementById("fatal-text").textContent);
    await P.shot(old, out, "12-no-webassembly");
    check("a browser without WebAssembly is told what is missing", /needs WebAssembly/.test(fatalText), fatalText);
    await ctx.close();
  } finally {
    await browser.close();
  }
  process.exit(fails);
})().catch((e) => {
  console.log("FAIL  the phone test ran to its end (" + e.message + ")");
  process.exit(fails + 1);
});
