// Writes NAME.gz and NAME.br beside every file under DIR that compresses
// (the code, the page, the lists), for a server to send as they are:
// node precompress.mjs DIR. Pictures, fonts and sounds are compressed
// already and are left alone; a copy that saves less than a tenth is not
// written.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const dir = process.argv[2];
const kinds = new Set(['.html', '.js', '.wasm', '.json', '.webmanifest', '.svg', '.txt']);
const walk = (d) => fs.readdirSync(d, { withFileTypes: true }).flatMap((e) =>
  e.isDirectory() ? walk(path.join(d, e.name)) : [path.join(d, e.name)]);
for (const f of walk(dir)) {
  if (!kinds.has(path.extname(f))) continue;
  const raw = fs.readFileSync(f);
  const packed = [
    ['.gz', zlib.gzipSync(raw, { level: 9 })],
    ['.br', zlib.brotliCompressSync(raw, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
    })],
  ];
  for (const [ext, data] of packed) {
    if (data.length < raw.length * 0.9) fs.writeFileSync(f + ext, data);
    else fs.rmSync(f + ext, { force: true });
  }
}
