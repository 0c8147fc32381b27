// Emscripten's loader looks up its own folder in Node through CommonJS's
// __dirname, which an ES module lacks; in a browser this is never read.
var __dirname =
  typeof process == 'object' && import.meta.url.startsWith('file:')
    ? decodeURIComponent(new URL('.', import.meta.url).pathname)
    : '';
