import { test, before } from "node:test";
import assert from "node:assert/strict";
import { EditorSelection, EditorState } from "@codemirror/state";
import { markdown, markdownLanguage } from "@codemirror/lang-markdown";
import { installDom } from "./support/dom";
import type { TarvelEditor as EditorClass } from "../src/editor";
import { formatStateAt } from "../src/formatState";

let TarvelEditor: typeof EditorClass;

before(async () => {
  installDom();
  ({ TarvelEditor } = await import("../src/editor"));
});

// "^" marks the caret, "{" and "}" a selection.
function stateOf(marked: string): EditorState {
  const doc = marked.replace(/[\^{}]/g, "");
  const caret = marked.indexOf("^");
  const selection =
    caret >= 0 ? EditorSelection.cursor(caret) : EditorSelection.range(marked.indexOf("{"), marked.indexOf("}") - 1);
  return EditorState.create({ doc, selection, extensions: markdown({ base: markdownLanguage }) });
}

test("the format state names the marks and the block at the selection", () => {
  const cases: [string, Record<string, string>, string, boolean][] = [
    ["plain ^text", {}, "paragraph", false],
    ["some **bo^ld** here", { bold: "active", italic: "off" }, "paragraph", false],
    ["{some **bold**} here", { bold: "mixed" }, "paragraph", false],
    ["**{all bold}**", { bold: "active" }, "paragraph", false],
    ["*it* and `co^de`", { italic: "off", inlineCode: "active" }, "paragraph", false],
    ["~~gone^~~ ==lit==", { strikethrough: "active", highlight: "off" }, "paragraph", false],
    ["a ==li^t== b <u>u</u>", { highlight: "active", underline: "off" }, "paragraph", false],
    ["## Head^ing", {}, "heading2", false],
    ["Setext^\n===", {}, "heading1", false],
    ["- it^em", {}, "bulletList", false],
    ["1. it^em", {}, "orderedList", false],
    ["- [ ] ta^sk", {}, "checklist", false],
    ["> - quoted li^st", {}, "bulletList", false],
    ["> quo^te", {}, "quote", false],
    ["```js\nco^de\n```", { bold: "off" }, "codeBlock", true],
    ["| a | b |\n| - | - |\n| 1 | 2^ |", {}, "table", false],
  ];
  for (const [marked, marks, block, inFencedCode] of cases) {
    const state = formatStateAt(stateOf(marked));
    for (const [mark, value] of Object.entries(marks)) assert.equal(state.marks[mark], value, `${mark} in ${marked}`);
    assert.equal(state.block, block, marked);
    assert.equal(state.inFencedCode, inFencedCode, marked);
    assert.deepEqual(state.available, inFencedCode ? { codeBlock: true } : {}, marked);
  }
});

function formatted(text: string, from: number, to: number, name: string): string {
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({ parent, post: () => undefined, requestFrame: (fn) => fn(), loadScript: () => {} });
  editor.init(text, { documentToken: "a" });
  editor.view!.dispatch({ selection: { anchor: from, head: to } });
  editor.applyFormat(name);
  return editor.getContent();
}

test("the toolbar's action names format the selection", () => {
  const cases: [string, number, number, string, string][] = [
    ["word", 0, 4, "underline", "<u>word</u>"],
    ["x2", 1, 2, "superscript", "x<sup>2</sup>"],
    ["H2O", 1, 2, "subscript", "H<sub>2</sub>O"],
    ["a\nb", 0, 3, "orderedList", "1. a\n1. b"],
    ["a", 0, 0, "checklist", "- [ ] a"],
    ["Title", 0, 0, "heading", "# Title"],
    ["# Title", 0, 0, "heading", "## Title"],
    ["###### Title", 0, 0, "heading", "Title"],
    ["**bold** and *it* and `code` and snake_case_name", 0, 48, "clearFormatting", "bold and it and code and snake_case_name"],
    ["x **word** y", 4, 8, "clearFormatting", "x word y"],
    ["x <u>==w==</u> y", 7, 8, "clearFormatting", "x w y"],
  ];
  for (const [text, from, to, name, expected] of cases) {
    assert.equal(formatted(text, from, to, name), expected, `${name} on ${text}`);
  }
});

test("the selection report carries the format state", async () => {
  const posted: { name: string; body: any }[] = [];
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({ parent, post: (name, body) => void posted.push({ name, body }), requestFrame: (fn) => fn(), loadScript: () => {} });
  editor.init("# **Bold** title", { documentToken: "a" });
  editor.view!.dispatch({ selection: { anchor: 5 } });
  await new Promise((r) => setTimeout(r, 60));
  const report = posted.filter((p) => p.name === "tarvelCMSelectionChanged").pop()!.body;
  assert.equal(report.formatState.block, "heading1");
  assert.equal(report.formatState.marks.bold, "active");
});
