// What the engine tells the same whatever the link, written into the page
// when the site is built: its tools and the settings of each.
import { $ } from './dom.js';

export const facts = JSON.parse($('engine-facts').textContent);
