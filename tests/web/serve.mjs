// A small static file server for the browser build: node serve.mjs DIR [PORT] [HOST].
// Serves only files inside DIR; prints the address it listens on. A file the
// build also wrote compressed (NAME.br, NAME.gz) goes out so to a browser
// that takes it, with its own type, Content-Encoding and Vary; every file
// carries an ETag. A file whose name carries its hash (NAME.0123abcd.EXT)
// never changes and is kept a year without asking (immutable); every other
// one is checked again before each use (no-cache), so a new build is seen at
// once and an unchanged file costs a 304. Every answer
// carries the headers the real server sends too (scripts/serve-tls): the
// page's Content-Security-Policy from app/web/csp.txt, and the rest below.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { fileURLToPath } from 'node:url';
import { headerPolicy, pagePolicy } from '../../runtime/web/page.mjs';

// The page's Content-Security-Policy (app/web/csp.txt) as a header: what the
// built page in DIR carries in its meta element (the policy, with its own
// inline style allowed by its SHA-256), and what only a header can say
// (frame-ancestors). Without a built page, the policy with no inline style.
export function contentSecurityPolicy(dir = null, file = fileURLToPath(new URL('../../app/web/csp.txt', import.meta.url))) {
  const text = fs.readFileSync(file, 'utf8');
  const page = dir && path.join(dir, 'index.html');
  const built = page && fs.existsSync(page) ? headerPolicy(fs.readFileSync(page, 'utf8'), text) : null;
  return built || pagePolicy('', text).join('; ');
}

// The headers every answer for the site in DIR carries.
export function securityHeaders(dir = null) {
  return {
    'Content-Security-Policy': contentSecurityPolicy(dir),
    'X-Content-Type-Options': 'nosniff',
    'X-Frame-Options': 'DENY',
    'Referrer-Policy': 'no-referrer',
  };
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8', '.ogg': 'audio/ogg',
  '.opus': 'audio/ogg', '.mp3': 'audio/mpeg', '.m4a': 'audio/mp4', '.wav': 'audio/wav',
  '.webp': 'image/webp', '.woff2': 'font/woff2',
};

// The names that carry their file's hash, as the real server tells them
// (app/web/server/site.conf.in), and how long those are kept.
export const HASHED = /\.[0-9a-f]{8,}\.[A-Za-z0-9]+$/;
export const IMMUTABLE = 'public, max-age=31536000, immutable';

// The name the build gave the file NAME of the site in DIR ('keno.wasm',
// 'assets/fonts/Lato-Regular.woff2'): NAME itself, or NAME with its hash
// (runtime/web/site.mjs).
export function builtName(dir, name) {
  if (fs.existsSync(path.join(dir, name))) return name;
  const ext = path.posix.extname(name);
  const stem = path.posix.basename(name, ext);
  const folder = path.posix.dirname(name);
  const found = fs.readdirSync(path.join(dir, folder))
    .filter((f) => f.startsWith(stem + '.') && f.endsWith(ext) && HASHED.test(f) &&
      f.length === stem.length + ext.length + 11);
  if (found.length !== 1) throw new Error(`${dir} has ${found.length} files for ${name}`);
  return folder === '.' ? found[0] : `${folder}/${found[0]}`;
}

export function serve(dir, port = 0, host = '127.0.0.1') {
  const root = fs.realpathSync(dir);
  const security = securityHeaders(root);
  const server = http.createServer((req, res) => {
    for (const [name, value] of Object.entries(security)) res.setHeader(name, value);
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405).end();
      return;
    }
    // Nothing outside the folder, whatever the address says.
    fs.realpath(file, (err, real) => {
      if (err || (real !== root && !real.startsWith(root + path.sep))) {
        res.writeHead(404).end('not found');
        return;
      }
      fs.stat(real, (err2, st) => {
        if (err2 || !st.isFile()) {
          res.writeHead(404).end('not found');
          return;
        }
        const accepts = String(req.headers['accept-encoding'] || '');
        let body = real, size = st.size, encoding = null;
        for (const [ext, name] of [['.br', 'br'], ['.gz', 'gzip']]) {
          if (!new RegExp(`\\b${name}\\b`).test(accepts)) continue;
          try {
            const packed = fs.realpathSync(real + ext);
            const c = fs.statSync(packed);
            if (c.isFile() && packed.startsWith(root + path.sep)) {
              body = packed;
              size = c.size;
              encoding = name;
              break;
            }
          } catch {
            // not compressed ahead
          }
        }
        const tag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
        const headers = {
          'Content-Type': TYPES[path.extname(real)] || 'application/octet-stream',
          'Cache-Control': HASHED.test(real) ? IMMUTABLE : 'no-cache',
          ETag: tag,
          Vary: 'Accept-Encoding',
        };
        if (encoding) headers['Content-Encoding'] = encoding;
        if (req.headers['if-none-match'] === tag) {
          res.writeHead(304, headers).end();
          return;
        }
        headers['Content-Length'] = size;
        res.writeHead(200, headers);
        if (req.method === 'HEAD') res.end();
        else fs.createReadStream(body).pipe(res);
      });
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir = 'build/web', port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve: ${dir}/index.html is missing: run make web first`);
    process.exit(1);
  }
  const server = await serve(dir, Number(port), host);
  const p = server.address().port;
  console.log(`Serving ${dir} at http://localhost:${p}/ (Ctrl-C stops)`);
  if (host === '0.0.0.0') {
    for (const addrs of Object.values(os.networkInterfaces()))
      for (const a of addrs || [])
        if (a.family === 'IPv4' && !a.internal) console.log(`  on this network: http://${a.address}:${p}/`);
  }
}
