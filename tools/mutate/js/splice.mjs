// Writes the page's keno.js for one mutant: the program's own code (glue.js,
// the build's keno.js linked with a marker in place of the page's code) with
// the page's code, as Stryker left it in SRC (every mutant in, each behind a
// switch), where the marker is, and the switch set to the mutant MUTANT.
//   node splice.mjs GLUE WORDS SRC OUT [MUTANT]
import fs from 'node:fs';
import path from 'node:path';

const [glue, words, src, out, mutant] = process.argv.slice(2);
// The order they load in (runtime/web/CMakeLists.txt), the words second.
const order = ['web.js', 'WORDS', 'canvas.js', 'fetch.js', 'sound.js', 'storage.js', 'tabs.js', 'boot.js', 'a11y.js'];
const marker = 'globalThis.KENO_PAGE_CODE_HERE=1;';
const program = fs.readFileSync(glue, 'utf8');
const at = program.indexOf(marker);
if (at < 0 || program.indexOf(marker, at + 1) >= 0) throw new Error(`splice: ${glue} holds the marker not once`);
const page = order.map((f) => fs.readFileSync(f === 'WORDS' ? words : path.join(src, f), 'utf8')).join('\n;\n');
const active = mutant ? `globalThis.__stryker__ = { activeMutant: ${JSON.stringify(mutant)} };\n` : '';
fs.writeFileSync(out, program.slice(0, at) + '\n' + active + page + '\n' + program.slice(at + marker.length));
