// What the engine tells the same whatever the link, written into the page
// when the site is built: its tools, the settings of each and the words of
// sharing an answer, of pinning a setup to compare, of a search under way and
// of the Game tool.
import { $ } from './dom.js';

export const facts = JSON.parse($('engine-facts').textContent);
// Every tool of the page, each with its section and its link: the simulators, then the game.
export const TOOLS = [...facts.tools, facts.game.tool];
