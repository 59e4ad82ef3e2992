// Writes the built page: node page.mjs SRC/index.html SRC/csp.txt OUT/index.html
// The page's Content-Security-Policy (csp.txt) goes into it as a meta
// element, with the hash of each of the page's own <style> elements in
// place of {styles}; a directive that a meta element cannot carry
// (frame-ancestors) is left to the server's header, which reads the policy
// back with headerPolicy().
import fs from 'node:fs';
import crypto from 'node:crypto';

const META_ONLY_NOT = ['frame-ancestors', 'report-uri', 'sandbox'];

export function pagePolicy(html, policyText) {
  const styles = [...html.matchAll(/<style>([\s\S]*?)<\/style>/g)]
    .map((m) => `'sha256-${crypto.createHash('sha256').update(m[1], 'utf8').digest('base64')}'`);
  return policyText.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'))
    .map((l) => l.replace('{styles}', styles.join(' ')).replace(/\s+/g, ' ').trim());
}

// The policy a server sends for the built page: what its meta element says,
// and what only a header can say.
export function headerPolicy(builtHtml, policyText) {
  const m = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(builtHtml);
  if (!m) return null;
  const extra = pagePolicy('', policyText).filter((d) => META_ONLY_NOT.includes(d.split(' ')[0]));
  return [m[1], ...extra].join('; ');
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [src, policyFile, out] = process.argv.slice(2);
  const html = fs.readFileSync(src, 'utf8');
  const directives = pagePolicy(html, fs.readFileSync(policyFile, 'utf8'))
    .filter((d) => !META_ONLY_NOT.includes(d.split(' ')[0]));
  const meta = `<meta http-equiv="Content-Security-Policy" content="${directives.join('; ')}">`;
  if (!html.includes('<meta charset="utf-8">\n')) throw new Error(`${src}: no <meta charset="utf-8"> line to put the policy after`);
  fs.writeFileSync(out, html.replace('<meta charset="utf-8">\n', `<meta charset="utf-8">\n${meta}\n`));
}
