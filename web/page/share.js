// Sharing the answer on display. "Share" hands the address's link to the
// system's share sheet where the browser has one, else to the clipboard;
// "Copy results", and Ctrl+C (Cmd+C) while neither a text field nor a
// selection has it, puts the windows' copy of the result, with the link as
// its last line, on the clipboard; in a comparison, the comparison's copy,
// A's and B's figures and the command that plays both. The share sheet's
// title names both setups of a comparison. What was copied is told where a screen
// reader hears it; where the clipboard is refused, the page says so and holds
// out the text selected in a field, to be copied by hand. Every word is the
// engine's.
import { $ } from './dom.js';
import { facts } from './facts.js';

const WORDS = facts.sharing;
const TOLD_FOR_MS = 5000;
// Controls that take no text: the copy keys mean the page's copy there.
const TEXTLESS_INPUTS = new Set(['button', 'checkbox', 'color', 'file', 'image', 'radio', 'range', 'reset', 'submit']);
const MOST_FIELD_LINES = 14;

// The copy text of the result on display, or null without one; and of the
// comparison of its series with a setup pinned beside it, which Copy results
// copies instead while there is one.
let copyText = null;
let comparisonCopyText = null;
// The situation in one line, as the engine last told it for the settings shown.
let title = '';
let toldTimer;

// The share sheet's title follows the settings shown, as the engine's views of them do.
export const shareTitleView = {
  question: 'shareTitle',
  show: (text) => {
    title = text;
  },
  hide: () => {},
};

// Offers the result's copy text, or none for null.
export function offerCopy(text) {
  copyText = text;
  $('copy-results').hidden = text === null;
}

// The comparison's copy text, holding both setups, or none for null.
export function offerComparisonCopy(text) {
  comparisonCopyText = text;
}

export function listenToSharing() {
  $('share').textContent = WORDS.share;
  $('copy-results').textContent = WORDS.copy;
  $('share').addEventListener('click', share);
  $('copy-results').addEventListener('click', copyResults);
  document.addEventListener('keydown', (event) => {
    if (!isCopyKey(event) || copyText === null || hasText(event.target) || hasSelection()) return;
    event.preventDefault();
    copyResults();
  });
}

async function share() {
  const url = location.href;
  if (navigator.share) {
    try {
      await navigator.share({ title, url });
      return;
    } catch (error) {
      // Closed by the user; any other refusal falls back on the clipboard.
      if (error.name === 'AbortError') return;
    }
  }
  await copy(url, { told: WORDS.linkCopied, refused: WORDS.linkRefused, field: WORDS.linkField });
}

function copyResults() {
  if (copyText === null) return;
  copy(`${comparisonCopyText ?? copyText}${location.href}\n`, { told: WORDS.resultsCopied, refused: WORDS.resultsRefused, field: WORDS.resultsField });
}

async function copy(text, { told, refused, field }) {
  $('manual-copy').hidden = true;
  try {
    // No clipboard at all (an insecure origin) throws as a refusal does.
    await navigator.clipboard.writeText(text);
    tell(told, TOLD_FOR_MS);
  } catch {
    tell(refused);
    showForCopyingByHand(text, field);
  }
}

// Tells the words in the polite live region, for a while or until the next words.
function tell(words, forMs) {
  clearTimeout(toldTimer);
  $('share-status').textContent = words;
  if (forMs) {
    toldTimer = setTimeout(() => {
      $('share-status').textContent = '';
    }, forMs);
  }
}

function showForCopyingByHand(text, label) {
  const field = $('manual-copy-text');
  $('manual-copy-label').textContent = label;
  field.value = text;
  field.rows = Math.min(text.split('\n').length, MOST_FIELD_LINES);
  $('manual-copy').hidden = false;
  field.focus();
  field.select();
  // Selecting scrolls to the text's end; its start is what tells what it is.
  field.scrollTop = 0;
}

function isCopyKey(event) {
  return (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey && event.key.toLowerCase() === 'c';
}

function hasText(node) {
  if (node instanceof HTMLInputElement) return !TEXTLESS_INPUTS.has(node.type);
  return node instanceof HTMLTextAreaElement || node.isContentEditable === true;
}

function hasSelection() {
  return String(document.getSelection() ?? '') !== '';
}
