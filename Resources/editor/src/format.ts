// Formatting commands of the toolbar, menus and keys.
import { EditorSelection, type EditorState } from "@codemirror/state";
import type { EditorView } from "@codemirror/view";

const WRAPS: Record<string, [string, string]> = {
  bold: ["**", "**"],
  italic: ["*", "*"],
  inlineCode: ["`", "`"],
  strikethrough: ["~~", "~~"],
  highlight: ["==", "=="],
  underline: ["<u>", "</u>"],
  superscript: ["<sup>", "</sup>"],
  subscript: ["<sub>", "</sub>"],
  wikiLink: ["[[", "]]"],
  math: ["$", "$"],
};

// Inline marks that clearing the formatting takes off, outermost first.
const CLEARED_WRAPS: [string, string][] = [
  ["**", "**"],
  ["__", "__"],
  ["~~", "~~"],
  ["==", "=="],
  ["<u>", "</u>"],
  ["<sup>", "</sup>"],
  ["<sub>", "</sub>"],
  ["*", "*"],
  ["_", "_"],
  ["`", "`"],
];

const CLEARED_INSIDE: [RegExp, string][] = [
  [/\*\*(.+?)\*\*/g, "$1"],
  [/__(.+?)__/g, "$1"],
  [/~~(.+?)~~/g, "$1"],
  [/==(.+?)==/g, "$1"],
  [/<(u|sup|sub)>(.*?)<\/\1>/g, "$2"],
  [/\*(\S(?:.*?\S)?)\*/g, "$1"],
  [/(^|[^\w])_(\S(?:.*?\S)?)_(?![\w])/g, "$1$2"],
  [/`([^`]+)`/g, "$1"],
];

const LINE_PREFIXES: Record<string, string> = {
  heading1: "# ",
  heading2: "## ",
  heading3: "### ",
  heading4: "#### ",
  heading5: "##### ",
  heading6: "###### ",
  bulletList: "- ",
  numberedList: "1. ",
  orderedList: "1. ",
  taskList: "- [ ] ",
  checklist: "- [ ] ",
  quote: "> ",
};

// Wraps each selection, or unwraps it when it is already wrapped.
function toggleWrap(view: EditorView, open: string, close: string): boolean {
  const { state } = view;
  const tr = state.changeByRange((range) => {
    const before = state.sliceDoc(range.from - open.length, range.from);
    const after = state.sliceDoc(range.to, range.to + close.length);
    if (before === open && after === close) {
      return {
        changes: [
          { from: range.from - open.length, to: range.from },
          { from: range.to, to: range.to + close.length },
        ],
        range: EditorSelection.range(range.from - open.length, range.to - open.length),
      };
    }
    const inner = state.sliceDoc(range.from, range.to);
    if (inner.length >= open.length + close.length && inner.startsWith(open) && inner.endsWith(close)) {
      return {
        changes: { from: range.from, to: range.to, insert: inner.slice(open.length, inner.length - close.length) },
        range: EditorSelection.range(range.from, range.to - open.length - close.length),
      };
    }
    return {
      changes: [
        { from: range.from, insert: open },
        { from: range.to, insert: close },
      ],
      range: EditorSelection.range(range.from + open.length, range.to + open.length),
    };
  });
  view.dispatch(state.update(tr, { scrollIntoView: true, userEvent: "input.format" }));
  return true;
}

function insertLink(view: EditorView): boolean {
  const { state } = view;
  const tr = state.changeByRange((range) => {
    const text = state.sliceDoc(range.from, range.to);
    const insert = `[${text}]()`;
    // Cursor inside "()" when there is text, inside "[]" otherwise.
    const cursor = text ? range.from + insert.length - 1 : range.from + 1;
    return { changes: { from: range.from, to: range.to, insert }, range: EditorSelection.cursor(cursor) };
  });
  view.dispatch(state.update(tr, { scrollIntoView: true, userEvent: "input.format" }));
  return true;
}

function stripPrefix(text: string): string {
  return text.replace(/^(\s*)(#{1,6} |[-*+] \[[ xX]\] |[-*+] |\d+[.)] |> )/, "$1");
}

function selectedLines(state: EditorState): number[] {
  const lines = new Set<number>();
  for (const r of state.selection.ranges) {
    const first = state.doc.lineAt(r.from).number;
    const last = state.doc.lineAt(r.to).number;
    for (let n = first; n <= last; n++) lines.add(n);
  }
  return [...lines].sort((a, b) => a - b);
}

// Sets a line prefix on every selected line, or removes it when all have it.
function toggleLinePrefix(view: EditorView, prefix: string): boolean {
  const { state } = view;
  const lines = selectedLines(state).map((n) => state.doc.line(n));
  const all = lines.every((l) => l.text.trimStart().startsWith(prefix));
  const changes = lines.map((l) => {
    const indent = /^\s*/.exec(l.text)![0];
    const body = stripPrefix(l.text).slice(indent.length);
    return { from: l.from, to: l.to, insert: all ? indent + body : indent + prefix + body };
  });
  view.dispatch({ changes, scrollIntoView: true, userEvent: "input.format" });
  return true;
}

function insertBlock(view: EditorView, text: string, cursorBack: number): boolean {
  const { state } = view;
  const sel = state.selection.main;
  const line = state.doc.lineAt(sel.from);
  const lead = line.text.trim() === "" ? "" : "\n\n";
  const insert = lead + text;
  const at = line.text.trim() === "" ? line.from : line.to;
  view.dispatch({
    changes: { from: at, to: line.text.trim() === "" ? line.to : at, insert },
    selection: EditorSelection.cursor(at + insert.length - cursorBack),
    scrollIntoView: true,
    userEvent: "input.format",
  });
  return true;
}

// Takes inline marks off the selection: those inside it and those right
// around it.
function clearFormatting(view: EditorView): boolean {
  const { state } = view;
  const tr = state.changeByRange((range) => {
    let from = range.from;
    let to = range.to;
    for (const [open, close] of CLEARED_WRAPS) {
      if (from - open.length >= 0 && state.sliceDoc(from - open.length, from) === open && state.sliceDoc(to, to + close.length) === close) {
        from -= open.length;
        to += close.length;
      }
    }
    const before = state.sliceDoc(range.from, range.to);
    let text = before;
    for (const [pattern, replacement] of CLEARED_INSIDE) text = text.replace(pattern, replacement);
    if (from === range.from && text === before) return { range };
    return { changes: { from, to, insert: text }, range: EditorSelection.range(from, from + text.length) };
  });
  if (tr.changes.empty) return false;
  view.dispatch(state.update(tr, { scrollIntoView: true, userEvent: "input.format" }));
  return true;
}

// One level deeper each time: none, "#", "##" ... "######", then none again.
function cycleHeading(view: EditorView): boolean {
  const { state } = view;
  const line = state.doc.lineAt(state.selection.main.head);
  const marks = /^(\s*)(#{1,6}) /.exec(line.text);
  const level = marks ? marks[2].length : 0;
  return toggleLinePrefix(view, level >= 6 ? "###### " : `${"#".repeat(level + 1)} `);
}

export function applyFormat(view: EditorView, name: string): boolean {
  const wrap = WRAPS[name];
  if (wrap) return toggleWrap(view, wrap[0], wrap[1]);
  const prefix = LINE_PREFIXES[name];
  if (prefix) return toggleLinePrefix(view, prefix);
  switch (name) {
    case "link":
      return insertLink(view);
    case "heading":
      return cycleHeading(view);
    case "clearFormatting":
      return clearFormatting(view);
    case "codeBlock":
      return insertBlock(view, "```\n\n```", 4);
    case "mathBlock":
      return insertBlock(view, "$$\n\n$$", 3);
    case "table":
      return insertBlock(view, "| Column | Column |\n| --- | --- |\n|  |  |", 6);
    case "horizontalRule":
      return insertBlock(view, "---\n", 0);
    default:
      return false;
  }
}
