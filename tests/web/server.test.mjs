// What the server says with each file: its type, the copy compressed ahead
// for a browser that takes it, the revalidation, the security headers, and
// nothing from outside the site. Against tests/web/serve.mjs, or, when
// KENO_WEB_BASE names one (tests/web/run.sh with KENO_WEB_SERVER=tls), the
// real server over HTTP/2 with its certificate in KENO_WEB_CA.
//   node --test tests/web/      (after make web; KENO_WEB_DIR override)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import http2 from 'node:http2';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { builtName, HASHED, IMMUTABLE, serve, securityHeaders } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.KENO_WEB_DIR || path.join(here, '../../build/web');
const base = process.env.KENO_WEB_BASE;
// The browser tests run in shards side by side; these once, in the last.
const [shard, shards] = (process.env.KENO_WEB_SHARD || '1/1').split('/').map(Number);
const skip = shard !== shards;

let server, session, origin;
before(async () => {
  if (skip) return;
  if (base) {
    origin = new URL(base).origin;
    session = http2.connect(origin, { ca: fs.readFileSync(process.env.KENO_WEB_CA) });
    await new Promise((ok, bad) => session.once('connect', ok).once('error', bad));
  } else {
    server = await serve(site);
    origin = `http://127.0.0.1:${server.address().port}`;
  }
});
after(() => {
  session?.close();
  server?.close();
});

// One GET: its status, its headers (names in lower case) and the length of
// its body.
function get(rel, headers = {}) {
  return new Promise((ok, bad) => {
    if (session) {
      const req = session.request({ ':method': 'GET', ':path': rel, ...headers });
      let status, got, length = 0;
      req.on('response', (h) => {
        status = h[':status'];
        got = h;
      });
      req.on('data', (d) => (length += d.length));
      req.on('end', () => ok({ status, headers: got, length }));
      req.on('error', bad);
      req.end();
    } else {
      const u = new URL(origin);
      http.get({ host: u.hostname, port: u.port, path: rel, headers }, (res) => {
        let length = 0;
        res.on('data', (d) => (length += d.length));
        res.on('end', () => ok({ status: res.statusCode, headers: res.headers, length }));
      }).on('error', bad);
    }
  });
}

// The files that never change for a build carry their hash in their names.
const built = (name) => '/' + builtName(site, name);
const WASM = built('keno.wasm'), CODE = built('keno.js');
const cases = [
  // path, what the browser takes, the type, the encoding it gets
  ['/', 'br, gzip', /^text\/html\b/, 'br'],
  ['/index.html', 'gzip', /^text\/html\b/, 'gzip'],
  ['/index.html', '', /^text\/html\b/, null],
  [CODE, 'gzip, deflate, br', /^text\/javascript\b/, 'br'],
  [WASM, 'br', /^application\/wasm$/, 'br'],
  [WASM, 'identity', /^application\/wasm$/, null],
  ['/sw.js', 'gzip', /^text\/javascript\b/, 'gzip'],
  ['/manifest.webmanifest', 'br', /^application\/manifest\+json\b/, 'br'],
  ['/assets/sounds/sounds.json', 'br', /^application\/json\b/, 'br'],
  [built('assets/sounds/Ding.mp3'), 'br, gzip', /^audio\/mpeg$/, null],
  [built('assets/art/1x/bgTitle.webp'), 'br, gzip', /^image\/webp$/, null],
  [built('assets/fonts/Lato-Regular.woff2'), 'br, gzip', /^font\/woff2$/, null],
  ['/icon-192.png', 'br', /^image\/png$/, null],
];

test('each file goes out with its type, compressed ahead where the browser takes it, and is kept for good when its name carries its hash, else checked again before use', { skip }, async () => {
  for (const [rel, accepts, type, encoding] of cases) {
    const what = `${rel} (Accept-Encoding: ${accepts || 'none'})`;
    const r = await get(rel, accepts ? { 'accept-encoding': accepts } : {});
    assert.equal(r.status, 200, what);
    assert.match(r.headers['content-type'], type, what);
    assert.equal(r.headers['content-encoding'] ?? null, encoding, what);
    const file = path.join(site, rel.endsWith('/') ? rel + 'index.html' : rel);
    const sent = encoding ? `${file}.${encoding === 'gzip' ? 'gz' : 'br'}` : file;
    assert.equal(r.length, fs.statSync(sent).size, `${what}: the body is the file ${path.basename(sent)}`);
    if (fs.existsSync(file + '.br') || fs.existsSync(file + '.gz'))
      assert.match(r.headers.vary ?? '', /Accept-Encoding/i, what);
    assert.equal(r.headers['cache-control'], HASHED.test(rel) ? IMMUTABLE : 'no-cache', what);
    assert.ok(r.headers.etag, `${what}: an ETag`);
    const again = await get(rel, { 'if-none-match': r.headers.etag, ...(accepts ? { 'accept-encoding': accepts } : {}) });
    assert.equal(again.status, 304, `${what}: unchanged, it is not sent again`);
  }
});

test('every answer carries the security headers, the page\'s policy from app/web/csp.txt included', { skip }, async () => {
  const SECURITY_HEADERS = securityHeaders(site);
  assert.match(SECURITY_HEADERS['Content-Security-Policy'], /^default-src 'none';.*'sha256-.*frame-ancestors 'none'$/);
  for (const rel of ['/', CODE, WASM, built('assets/art/1x/bgTitle.webp'), '/no-such-file']) {
    const r = await get(rel);
    for (const [name, value] of Object.entries(SECURITY_HEADERS))
      assert.equal(r.headers[name.toLowerCase()], value, `${rel}: ${name}`);
  }
});

test('nothing outside the site is served, whatever the address says', { skip }, async () => {
  for (const rel of ['/../../etc/passwd', '/%2e%2e/%2e%2e/etc/passwd', '/assets/..%2f..%2f..%2fetc/passwd', '/no-such-file']) {
    const r = await get(rel);
    assert.ok(r.status === 404 || r.status === 400, `${rel}: ${r.status}`);
  }
});

test('the real server speaks HTTP/2 over TLS', { skip: skip || !base }, async () => {
  assert.equal(new URL(base).protocol, 'https:');
  assert.ok(session.alpnProtocol === 'h2', `ALPN ${session.alpnProtocol}`);
});
