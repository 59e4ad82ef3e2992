// Debian's chromium (or CHROMIUM), headless, for the browser tests. Each
// context waits for the page's own state for up to two minutes before it
// gives up: a backstop far above the normal wait, so that a slow or busy
// machine never fails a test that would pass on a quick one.
// KENO_WEB_BACKSTOP_MS sets another: the mutation run's (tools/mutate/js)
// is shorter, so that a mutant that stops the page fails its tests sooner.
import { test as nodeTest, before as nodeBefore, after as nodeAfter } from 'node:test';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { chromium } from 'playwright-core';

export const BACKSTOP_MS = Number(process.env.KENO_WEB_BACKSTOP_MS) || 120000;

// KENO_WEB_SHARD=I/N (tests/web/run.sh runs N of each file side by side):
// this run's share of the tests. Each test falls to exactly one of the N, by
// how long it took when last measured (test-times.json, written by
// times.mjs): longest first, each to the run with the least time so far,
// over the tests of every file, so that the runs end together and none is
// left with two long ones. A test not measured yet counts as UNMEASURED_S
// and goes, in its file's order, to the least loaded run after them. The
// run against the real server (KENO_WEB_BASE) has a table of its own, since
// it runs fewer of the files and tests.
const TIMES = JSON.parse(fs.readFileSync(new URL('./test-times.json', import.meta.url), 'utf8'))[
  process.env.KENO_WEB_BASE ? 'real server' : 'make serve'] || {};
const UNMEASURED_S = 3;

// The places in NAMES (a file's tests, in its order) of this run's share, in
// that order: the file's long tests stay spread out among its short ones
// (the tabs' tests, on a slowed CPU, all at once slowed each other down).
export function shareOf(names) {
  const [shard, shards] = (process.env.KENO_WEB_SHARD || '1/1').split('/').map(Number);
  const load = new Array(shards).fill(0);
  const to = new Map();
  const give = (name, seconds) => {
    let least = 0;
    for (let i = 1; i < shards; ++i) if (load[i] < load[least]) least = i;
    to.set(name, least);
    load[least] += seconds;
  };
  const measured = Object.keys(TIMES).sort((a, b) => TIMES[b] - TIMES[a] || (a < b ? -1 : a > b ? 1 : 0));
  for (const name of measured) give(name, TIMES[name]);
  for (const name of names) if (!to.has(name)) give(name, UNMEASURED_S);
  return names.map((name, i) => i).filter((i) => to.get(names[i]) === shard - 1);
}

// A file's tests and hooks through this, for this run's share of them. The
// file's hooks run only in the runs that have a test of it (a run with none
// starts no server or browser for it).
export function shared() {
  const hooks = [];
  const tests = [];
  setImmediate(() => {
    const mine = shareOf(tests.map((args) => args[0]));
    if (mine.length === 0) return;
    for (const [hook, fn] of hooks) hook(fn);
    for (const i of mine) nodeTest(...tests[i]);
  });
  return {
    test: (...args) => tests.push(args),
    before: (fn) => hooks.push([nodeBefore, fn]),
    after: (fn) => hooks.push([nodeAfter, fn]),
  };
}

// Each new context opens a window, and chromium makes its address bar's
// popups (pages of its own, in a renderer of their own) with it: a fifth
// of the tests' CPU, for nothing a test looks at. They are turned off with
// the features Playwright turns off, since a second --disable-features
// would replace its list rather than add to it. Its list is that of the
// version in package-lock.json; with another version the popups stay.
const PLAYWRIGHT = { version: '1.61.1', off: 'AvoidUnnecessaryBeforeUnloadCheckSync,BoundaryEventDispatchTracksNodeRemoval,'
  + 'DestroyProfileOnBrowserClose,DialMediaRouteProvider,GlobalMediaControls,HttpsUpgrades,LensOverlay,MediaRouter,'
  + 'PaintHolding,ThirdPartyStoragePartitioning,Translate,AutoDeElevate,RenderDocument,OptimizationHints,'
  + 'msForceBrowserSignIn,msEdgeUpdateLaunchServicesPreferredVersion' };
const POPUPS = 'WebUIOmniboxPopup,WebUIOmniboxAimPopup,WebUIOmniboxFullPopup';
const installed = createRequire(import.meta.url)('playwright-core/package.json').version;
const features = installed === PLAYWRIGHT.version
  ? { args: [`--disable-features=${PLAYWRIGHT.off},${POPUPS}`], ignoreDefaultArgs: [`--disable-features=${PLAYWRIGHT.off}`] }
  : { args: [] };

export async function launch(args = []) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', ...features.args, ...args],
    ...(features.ignoreDefaultArgs ? { ignoreDefaultArgs: features.ignoreDefaultArgs } : {}),
    timeout: BACKSTOP_MS,
  });
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (options) => {
    const context = await newContext(options);
    context.setDefaultTimeout(BACKSTOP_MS);
    return context;
  };
  return browser;
}
