// The page-side half of Browser::Highlight: the body of an asynchronous JavaScript function that
// receives `query` (text) and `halfHeight` (pixels) and returns whether it found the query.
// A page without a body makes it throw, which reaches the caller as an error.
#pragma once

namespace velmora {

// Text and at stay one entry per character. lower() keeps any character whose lower case would be
// longer. A block change adds a newline with a null at entry, which no query can match because the
// query's whitespace becomes blanks. So indexOf positions map straight back to DOM nodes. The
// search stops before the last word: for body text 'red green blue', end stops after 'green ' and
// the query 'blue' is not found. An empty query returns false. The match's top is scrolled to
// halfHeight pixels below the view's top.
inline constexpr char kHighlightScript[] = R"js(
const body = document.body;
if (!body) throw new Error('the page has no body');

// The selection when it holds text, else the whole body.
const selection = window.getSelection();
let range;
if (selection.rangeCount > 0 && selection.toString() !== '') {
  range = selection.getRangeAt(0).cloneRange();
} else {
  range = document.createRange();
  range.selectNodeContents(body);
}

// The text of the range as the reader sees it: hidden elements left out, each run of white space
// as one blank, a break between blocks that no query can match. at[i] is where character i is.
const kBreak = '\n';
const isSpace = (c) => c === ' ' || c === '\t' || c === '\r' || c === '\n' || c === '\f' ||
                       c === '\u00a0';
const lower = (c) => {
  const l = c.toLowerCase();
  return l.length === 1 ? l : c;
};
const isBlock = new Map();
const blockOf = (node) => {
  for (let e = node.parentElement; e; e = e.parentElement) {
    if (!isBlock.has(e)) isBlock.set(e, !getComputedStyle(e).display.startsWith('inline'));
    if (isBlock.get(e)) return e;
  }
  return null;
};
let text = '';
const at = [];
let lastBlock;
const addNode = (node) => {
  if (node.parentElement && node.parentElement.closest('script,style,noscript,template,head')) {
    return;
  }
  const from = node === range.startContainer ? range.startOffset : 0;
  const to = node === range.endContainer ? range.endOffset : node.data.length;
  if (from >= to) return;
  const block = blockOf(node);
  if (lastBlock !== undefined && block !== lastBlock && text !== '' && !text.endsWith(kBreak)) {
    text += kBreak;
    at.push(null);
  }
  lastBlock = block;
  for (let i = from; i < to; ++i) {
    let c = node.data[i];
    if (isSpace(c)) {
      if (text === '' || text.endsWith(' ') || text.endsWith(kBreak)) continue;
      c = ' ';
    }
    text += lower(c);
    at.push({node, offset: i});
  }
};
const root = range.commonAncestorContainer;
if (root.nodeType === Node.TEXT_NODE) {
  addNode(root);
} else {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (range.intersectsNode(node)) addNode(node);
  }
}

// The end moves back one word: over trailing blanks, then over a run of letters and digits, or
// over one other sign.
const isWordChar = (c) => /[\p{L}\p{N}_]/u.test(c);
let end = text.length;
while (end > 0 && (text[end - 1] === ' ' || text[end - 1] === kBreak)) --end;
if (end > 0 && isWordChar(text[end - 1])) {
  while (end > 0 && isWordChar(text[end - 1])) --end;
} else if (end > 0) {
  --end;
}

let wanted = '';
for (const c of query) {
  if (isSpace(c)) {
    if (!wanted.endsWith(' ')) wanted += ' ';
  } else {
    wanted += lower(c);
  }
}
const first = wanted === '' ? -1 : text.slice(0, end).indexOf(wanted);
if (first < 0) return false;

const hit = document.createRange();
const last = at[first + wanted.length - 1];
hit.setStart(at[first].node, at[first].offset);
hit.setEnd(last.node, last.offset + 1);
selection.removeAllRanges();
selection.addRange(hit);

const scroller = document.scrollingElement || body;
const scrollTop = Math.round(scroller.scrollTop);
const offsetTop = Math.round(hit.getBoundingClientRect().top);
scroller.scrollTop = scrollTop + offsetTop - halfHeight;
return true;
)js";

}  // namespace velmora
