// Debian's chromium (or CHROMIUM), headless, for the browser tests. Each
// context waits for the page's own state for up to two minutes before it
// gives up: a backstop far above the normal wait, so that a slow or busy
// machine never fails a test that would pass on a quick one.
// KENO_WEB_BACKSTOP_MS sets another: the mutation run's (tools/mutate/js)
// is shorter, so that a mutant that stops the page fails its tests sooner.
import { test as nodeTest, before as nodeBefore, after as nodeAfter } from 'node:test';
import { chromium } from 'playwright-core';

export const BACKSTOP_MS = Number(process.env.KENO_WEB_BACKSTOP_MS) || 120000;

// KENO_WEB_SHARD=I/N (tests/web/run.sh runs N of each file side by side):
// this run's share of a file's tests, every Nth from the Ith, counted from
// FIRST so that files' first tests fall to different runs; each test runs in
// exactly one of the N. The file's hooks run only in the runs that have a
// test of it (a run with none starts no server or browser for it).
export function shared(first = 0) {
  const [shard, shards] = (process.env.KENO_WEB_SHARD || '1/1').split('/').map(Number);
  const hooks = [];
  const tests = [];
  setImmediate(() => {
    const mine = tests.filter((_, i) => (i + first) % shards === shard - 1);
    if (mine.length === 0) return;
    for (const [hook, fn] of hooks) hook(fn);
    for (const args of mine) nodeTest(...args);
  });
  return {
    test: (...args) => tests.push(args),
    before: (fn) => hooks.push([nodeBefore, fn]),
    after: (fn) => hooks.push([nodeAfter, fn]),
  };
}

export async function launch(args = []) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', ...args],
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
