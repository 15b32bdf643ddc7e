// Once the page has scrolled, reports the selected text and the distance of the selection from
// the top of the view as a navigation to "report:<text>|<top>", for the test to read and cancel.
let reported = false;
document.addEventListener('scroll', () => {
  if (reported) return;
  reported = true;
  setTimeout(() => {
    const selection = window.getSelection();
    const top = Math.round(selection.getRangeAt(0).getBoundingClientRect().top);
    location.href = 'report:' + selection.toString() + '|' + top;
  }, 0);
});
