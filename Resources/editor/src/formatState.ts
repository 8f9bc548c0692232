// The formatting at the selection, as the host's format toolbar shows it:
// inline marks (active, mixed or off), the kind of block at the caret and
// whether the caret is in fenced code.
import type { EditorState } from "@codemirror/state";
import { syntaxTree } from "@codemirror/language";
import type { SyntaxNode } from "@lezer/common";

export type MarkState = "off" | "active" | "mixed";

export interface FormatState {
  marks: Record<string, MarkState>;
  block: string;
  inFencedCode: boolean;
  available: Record<string, boolean>;
}

const TREE_MARKS: Record<string, string> = {
  StrongEmphasis: "bold",
  Emphasis: "italic",
  Strikethrough: "strikethrough",
  InlineCode: "inlineCode",
};

// Marks the parser does not know: found on the lines of the selection.
const TEXT_MARKS: [string, RegExp][] = [
  ["highlight", /==(?=\S)(.+?)==/g],
  ["underline", /<u>(.*?)<\/u>/g],
  ["superscript", /<sup>(.*?)<\/sup>/g],
  ["subscript", /<sub>(.*?)<\/sub>/g],
];

// Longest stretch of the selection's lines scanned for text marks.
const TEXT_MARK_SCAN_LIMIT = 20_000;

function markState(spans: [number, number][], from: number, to: number): MarkState {
  if (from === to) return spans.some(([a, b]) => a < from && from < b) ? "active" : "off";
  if (spans.some(([a, b]) => a <= from && b >= to)) return "active";
  return spans.some(([a, b]) => a < to && b > from) ? "mixed" : "off";
}

function blockOf(node: SyntaxNode | null): { block: string; inFencedCode: boolean } {
  let block: string | null = null;
  let inFencedCode = false;
  for (let n = node; n; n = n.parent) {
    const name = n.name;
    if (name === "FencedCode") inFencedCode = true;
    if (block) continue;
    const heading = /^(?:ATX|Setext)Heading([1-6])$/.exec(name);
    if (heading) block = `heading${heading[1]}`;
    else if (name === "FencedCode" || name === "CodeBlock") block = "codeBlock";
    else if (name === "Table") block = "table";
    else if (name === "HorizontalRule") block = "divider";
    else if (name === "ListItem") {
      if (n.getChild("Task")) block = "checklist";
      else block = n.parent?.name === "OrderedList" ? "orderedList" : "bulletList";
    } else if (name === "Blockquote") block = "quote";
  }
  return { block: block ?? "paragraph", inFencedCode };
}

export function formatStateAt(state: EditorState): FormatState {
  const sel = state.selection.main;
  const { from, to } = sel;
  const tree = syntaxTree(state);
  const spans: Record<string, [number, number][]> = {};
  for (const mark of Object.values(TREE_MARKS)) spans[mark] = [];
  tree.iterate({
    from: Math.max(0, from - 1),
    to: Math.min(state.doc.length, to + 1),
    enter: (node) => {
      const mark = TREE_MARKS[node.name];
      if (mark) spans[mark].push([node.from, node.to]);
    },
  });
  const first = state.doc.lineAt(from);
  const last = state.doc.lineAt(to);
  if (last.to - first.from <= TEXT_MARK_SCAN_LIMIT) {
    const text = state.sliceDoc(first.from, last.to);
    for (const [mark, pattern] of TEXT_MARKS) {
      const found: [number, number][] = [];
      for (const m of text.matchAll(pattern)) found.push([first.from + m.index!, first.from + m.index! + m[0].length]);
      spans[mark] = found;
    }
  }
  const marks: Record<string, MarkState> = {};
  for (const [mark, list] of Object.entries(spans)) marks[mark] = markState(list, from, to);
  const { block, inFencedCode } = blockOf(tree.resolveInner(sel.head, 1));
  // In fenced code only a code block makes sense; elsewhere nothing is restricted.
  const available: Record<string, boolean> = inFencedCode ? { codeBlock: true } : {};
  return { marks, block, inFencedCode, available };
}
