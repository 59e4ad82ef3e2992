// Debian's chromium (or CHROMIUM), headless, for the browser tests. Each
// context waits for the page's own state for up to two minutes before it
// gives up: a backstop far above the normal wait, so that a slow or busy
// machine never fails a test that would pass on a quick one.
import { chromium } from 'playwright-core';

export const BACKSTOP_MS = 120000;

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
