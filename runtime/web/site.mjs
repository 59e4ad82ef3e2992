// Writes the site from the build's files: node site.mjs STAGE LIST OUT, LIST
// naming the files of STAGE that are the site's, one a line, beside the
// code (keno.js, keno.wasm); anything else in STAGE is left out.
// The files that never change for a build (the code, the pictures, the
// sounds and music, the fonts) get the first digits of their content's
// SHA-256 in their names (keno.0123456789.wasm), so that a server may let
// browsers keep them for good; the page (index.html), the worker, the
// manifest and its icons, the lists and the licences keep their names and
// are asked about again. The page's code learns the new names from a table
// put at its head (KenoFiles: each renamed file's digits, read by
// KenoWeb.file), and index.html names
// the code by its new name. OUT ends up holding this site and nothing else.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [stage, list, out] = process.argv.slice(2);
const hashed = new Set(['.wasm', '.webp', '.mp3', '.ogg', '.woff2']);
const walk = (d) => fs.readdirSync(d, { withFileTypes: true }).flatMap((e) =>
  e.isDirectory() ? walk(path.join(d, e.name)) : [path.join(d, e.name)]);
const rel = (f) => path.relative(stage, f).split(path.sep).join('/');
const digits = (data) => crypto.createHash('sha256').update(data).digest('hex').slice(0, 10);
const withHash = (name, data) => {
  const ext = path.posix.extname(name);
  return name.slice(0, -ext.length) + '.' + digits(data) + ext;
};

const files = new Map();  // name in OUT -> contents
const names = {};  // name in the stage -> name in OUT, of those renamed
const digitsOf = {};  // the same, as the digits the name got (the page's table)
let page = null, code = null;
const listed = fs.readFileSync(list, 'utf8').split('\n').filter((l) => l !== '');
for (const f of [...listed, path.join(stage, 'keno.js'), path.join(stage, 'keno.wasm')].sort()) {
  const name = rel(f);
  const data = fs.readFileSync(f);
  if (name === 'index.html') page = data.toString();
  else if (name === 'keno.js') code = data.toString();
  else if (hashed.has(path.posix.extname(name))) {
    files.set((names[name] = withHash(name, data)), data);
    digitsOf[name] = digits(data);
  }
  else files.set(name, data);
}
if (page === null || code === null) throw new Error(`site.mjs: ${stage} has no index.html or keno.js`);
code = `var KenoFiles = ${JSON.stringify(digitsOf)};\n` + code;
names['keno.js'] = withHash('keno.js', code);
files.set(names['keno.js'], code);
// The page's own references to the code: its script and its preload.
for (const [from, attr] of [['keno.js', 'src'], ['keno.wasm', 'href']]) {
  const was = `${attr}="${from}"`;
  if (!page.includes(was)) throw new Error(`site.mjs: index.html has no ${was}`);
  page = page.replaceAll(was, `${attr}="${names[from]}"`);
}
files.set('index.html', page);

// OUT holds the new site alone: what an older build left goes (its
// compressed copies are written again after).
fs.mkdirSync(out, { recursive: true });
for (const f of walk(out)) if (!files.has(path.relative(out, f).split(path.sep).join('/'))) fs.rmSync(f);
for (const [name, data] of files) {
  const f = path.join(out, name);
  if (fs.existsSync(f) && fs.readFileSync(f).equals(Buffer.from(data))) continue;
  fs.mkdirSync(path.dirname(f), { recursive: true });
  fs.writeFileSync(f, data);
}
