// Smart typography while typing: straight quotes become curly ones, and a
// second hyphen becomes an en dash (a third makes it an em dash).
import { EditorSelection, type Extension } from "@codemirror/state";
import { EditorView } from "@codemirror/view";
import { syntaxTree } from "@codemirror/language";

const OPENING_CONTEXT = /[\s([{\u2014\u2013-]/;

// The character to insert for a typed quote, given the character before it.
export function curlyQuote(typed: string, before: string): string {
  const opening = before === "" || OPENING_CONTEXT.test(before);
  if (typed === '"') return opening ? "\u201C" : "\u201D";
  if (typed === "'") return opening ? "\u2018" : "\u2019";
  return typed;
}

function inCode(view: EditorView, pos: number): boolean {
  for (let n: { name: string; parent: unknown } | null = syntaxTree(view.state).resolveInner(pos, -1); n; n = n.parent as typeof n) {
    if (/^(InlineCode|FencedCode|CodeBlock|CodeText|CodeMark)$/.test(n.name)) return true;
  }
  return false;
}

export function smartTypography(enabled: () => boolean): Extension {
  return EditorView.inputHandler.of((view, from, to, text) => {
    if (!enabled() || view.state.readOnly || inCode(view, from)) return false;
    const before = view.state.sliceDoc(Math.max(0, from - 1), from);
    if (text === '"' || text === "'") {
      const insert = curlyQuote(text, before);
      view.dispatch({ changes: { from, to, insert }, selection: EditorSelection.cursor(from + 1), userEvent: "input.type" });
      return true;
    }
    if (text === "-" && (before === "-" || before === "\u2013")) {
      const insert = before === "-" ? "\u2013" : "\u2014";
      view.dispatch({ changes: { from: from - 1, to, insert }, selection: EditorSelection.cursor(from), userEvent: "input.type" });
      return true;
    }
    return false;
  });
}
