// Writes the page's code into a copy of the built site for one mutant: the
// program's own code (glue.js, the build's keno.js linked with a marker in
// place of the page's code) with the page's code, as Stryker left it in SRC
// (every mutant in, each behind a switch), where the marker is, and the
// switch set to the mutant MUTANT; at its head the build's table of the
// site's file names (KenoFiles). As the build names it (runtime/web/site.mjs):
// keno.<digits of its SHA-256>.js, the name index.html loads; the code the
// site held before goes, with the compressed copies of what changes (the
// server would send those instead).
//   node splice.mjs GLUE WORDS SRC SITE [MUTANT]
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [glue, words, src, site, mutant] = process.argv.slice(2);
// The order they load in (runtime/web/CMakeLists.txt), the words second.
const order = ['web.js', 'WORDS', 'canvas.js', 'fetch.js', 'sound.js', 'storage.js', 'tabs.js', 'boot.js', 'a11y.js'];
const marker = 'globalThis.KENO_PAGE_CODE_HERE=1;';
const program = fs.readFileSync(glue, 'utf8');
const at = program.indexOf(marker);
if (at < 0 || program.indexOf(marker, at + 1) >= 0) throw new Error(`splice: ${glue} holds the marker not once`);
const page = order.map((f) => fs.readFileSync(f === 'WORDS' ? words : path.join(src, f), 'utf8')).join('\n;\n');
const active = mutant ? `globalThis.__stryker__ = { activeMutant: ${JSON.stringify(mutant)} };\n` : '';
const index = path.join(site, 'index.html');
const html = fs.readFileSync(index, 'utf8');
const was = /src="(keno\.[0-9a-f]{10}\.js)"/.exec(html);
if (!was) throw new Error(`splice: ${index} loads no keno.<digits>.js`);
const table = fs.readFileSync(path.join(site, was[1]), 'utf8').split('\n', 1)[0];
if (!table.startsWith('var KenoFiles = ')) throw new Error(`splice: ${was[1]} starts without the table KenoFiles`);
const code = table + '\n' + program.slice(0, at) + '\n' + active + page + '\n' + program.slice(at + marker.length);
const name = `keno.${crypto.createHash('sha256').update(code).digest('hex').slice(0, 10)}.js`;
for (const f of fs.readdirSync(site)) {
  if (/^keno\.[0-9a-f]{10}\.js(\.br|\.gz)?$/.test(f) || /^(index\.html|sw\.js)\.(br|gz)$/.test(f)) fs.rmSync(path.join(site, f));
}
fs.writeFileSync(path.join(site, name), code);
fs.writeFileSync(index, html.replaceAll(`src="${was[1]}"`, `src="${name}"`));
