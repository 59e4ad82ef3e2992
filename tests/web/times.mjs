// How long each browser test took, from the logs of a run of tests/web/run.sh
// (DIR/shard-*.log, both servers' runs): the mean per test name, in seconds,
// for each server's run, written to tests/web/test-times.json. The runs side
// by side take their share of the tests by these figures (browser.mjs),
// longest first.
//   node tests/web/times.mjs build/test/browser
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = process.argv[2];
if (!dir) {
  console.error('usage: node tests/web/times.mjs DIR (where tests/web/run.sh wrote its shard logs)');
  process.exit(2);
}
const runs = { 'make serve': new Map(), 'real server': new Map() };
const logs = fs.readdirSync(dir).filter((f) => /^shard.*\.log$/.test(f));
for (const log of logs) {
  const seen = runs[/^shard-tls-/.test(log) ? 'real server' : 'make serve'];
  const lines = fs.readFileSync(path.join(dir, log), 'utf8').split('\n');
  lines.forEach((line, i) => {
    const m = /^\s*ok \d+ - (.*?)(?: # SKIP.*)?$/.exec(line);
    // (Not a suite, nor a file of which the run had no test.)
    if (!m || /# SKIP/.test(line) || /^in the browser \(/.test(m[1]) || /\.test\.mjs$/.test(m[1])) return;
    const d = lines.slice(i + 1, i + 4).map((l) => /duration_ms: ([0-9.]+)/.exec(l)).find(Boolean);
    if (!d) return;
    const all = seen.get(m[1]) || [];
    all.push(Number(d[1]) / 1000);
    seen.set(m[1], all);
  });
}
for (const [run, seen] of Object.entries(runs)) {
  if (seen.size === 0) {
    console.error(`times.mjs: no passed test of the run under ${run} in ${dir}/shard-*.log`);
    process.exit(1);
  }
}
const table = (seen) => Object.fromEntries([...seen].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
  .map(([name, t]) => [name, Math.round((t.reduce((s, x) => s + x, 0) / t.length) * 10) / 10]));
const tables = Object.fromEntries(Object.entries(runs).map(([run, seen]) => [run, table(seen)]));
fs.writeFileSync(path.join(here, 'test-times.json'), JSON.stringify(tables, null, 1) + '\n');
console.log(`${Object.values(runs).map((seen) => seen.size).join(' and ')} tests' times from ${logs.length} logs into tests/web/test-times.json`);
