// The compressed copies that the site build writes beside a file and the
// server hands out in its place, in the order the server prefers them.
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

export const ENCODINGS = [
  { name: 'br', suffix: '.br', compress: (data) => brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }) },
  { name: 'gzip', suffix: '.gz', compress: (data) => gzipSync(data, { level: 9 }) },
];

// Whether an Accept-Encoding header allows the encoding: named with a
// weight above 0 ("br;q=0" refuses br), or not named where "*" allows the rest.
export function acceptsEncoding(header, encoding) {
  const weights = new Map();
  for (const part of (header ?? '').split(',')) {
    const [token, ...params] = part.trim().toLowerCase().split(';').map((piece) => piece.trim());
    const weight = params.find((param) => param.startsWith('q='));
    if (token) weights.set(token, weight ? Number(weight.slice(2)) : 1);
  }
  const weight = weights.get(encoding) ?? weights.get('*') ?? 0;
  return weight > 0;
}
