import { test, before } from "node:test";
import assert from "node:assert/strict";
import { EditorState } from "@codemirror/state";
import { markdown, markdownLanguage } from "@codemirror/lang-markdown";
import { ensureSyntaxTree } from "@codemirror/language";
import { installDom } from "./support/dom";
import { classifyLink, imageSource } from "../src/assets";
import { linkAt, parseTable } from "../src/livePreview";
import type { TarvelEditor as EditorClass } from "../src/editor";

let TarvelEditor: typeof EditorClass;

before(async () => {
  installDom();
  ({ TarvelEditor } = await import("../src/editor"));
});

test("links go to the host message that fits them", () => {
  const cases: [string, string][] = [
    ["https://example.com/x", "external"],
    ["HTTP://EXAMPLE.COM", "external"],
    ["mailto:someone@example.com", "external"],
    ["javascript:alert(1)", "ignored"],
    ["file:///etc/passwd", "ignored"],
    ["Other note.md", "note"],
    ["folder/Other%20note.markdown#part", "note"],
    ["files/report.pdf", "attachment"],
    ["#heading", "ignored"],
    ["", "ignored"],
  ];
  for (const [target, kind] of cases) assert.equal(classifyLink(target), kind, target);
});

test("images load through the asset scheme; remote ones only when allowed", () => {
  assert.equal(imageSource("Tarvel Attachments/My pic.png", false), "tarvelasset://h/Tarvel%20Attachments/My%20pic.png");
  assert.equal(imageSource("./a%20b.png", false), "tarvelasset://h/a%20b.png");
  assert.equal(imageSource("https://example.com/a.png", false), null);
  assert.equal(imageSource("https://example.com/a.png", true), "https://example.com/a.png");
  assert.equal(imageSource("javascript:alert(1)", true), null);
  assert.equal(imageSource("file:///etc/x.png", true), null);
});

test("the link, wiki link or tag under a position", () => {
  const doc = "See [the site](https://example.com) or [[Note A|alias]] and #project/x.";
  const state = EditorState.create({ doc, extensions: markdown({ base: markdownLanguage }) });
  ensureSyntaxTree(state, doc.length, 1000);
  assert.deepEqual(linkAt(state, doc.indexOf("the site") + 2), { kind: "link", target: "https://example.com" });
  assert.deepEqual(linkAt(state, doc.indexOf("alias")), { kind: "wiki", target: "Note A" });
  assert.deepEqual(linkAt(state, doc.indexOf("project")), { kind: "tag", target: "project/x" });
  assert.equal(linkAt(state, 1), null);
});

test("tables parse into cells without the delimiter row, escaped pipes kept", () => {
  assert.deepEqual(parseTable("| a | b |\n| :-- | --: |\n| 1 | x \\| y |\n"), [
    ["a", "b"],
    ["1", "x | y"],
  ]);
});

test("live preview draws embeds, images and checkboxes, and shows the source under the cursor", () => {
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({ parent, post: () => undefined });
  const doc = "Intro\n\n![[pic one.png]]\n\n![remote](https://example.com/r.png)\n\n- [x] done\n";
  editor.init(doc, { documentToken: "a", livePreview: true, remoteImages: false, initialSelection: { anchor: 0, head: 0 } });
  const imgs = () => Array.from(editor.view!.dom.querySelectorAll(".cm-tv-image img")).map((i) => (i as HTMLImageElement).getAttribute("src"));
  assert.deepEqual(imgs(), ["tarvelasset://h/pic%20one.png"]);
  assert.equal(editor.view!.dom.querySelectorAll("input.cm-tv-task").length, 1);
  editor.setRemoteImagesEnabled(true);
  assert.deepEqual(imgs(), ["tarvelasset://h/pic%20one.png", "https://example.com/r.png"]);
  // The cursor on the embed shows its source again, once the editor has focus.
  editor.view!.dispatch({ selection: { anchor: doc.indexOf("pic") } });
  assert.equal(imgs().length, 2);
  editor.focus();
  editor.view!.dispatch({ selection: { anchor: doc.indexOf("pic") + 1 } });
  assert.deepEqual(imgs(), ["https://example.com/r.png"]);
  editor.setLivePreview(false);
  assert.deepEqual(imgs(), []);
});

test("tables, display math and diagrams are drawn as blocks until the cursor enters them", () => {
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({ parent, post: () => undefined });
  const doc = "Top\n\n| a | b |\n| --- | --- |\n| 1 | 2 |\n\n$$\nx^2\n$$\n\n```mermaid\ngraph TD; A-->B;\n```\n\nEnd";
  editor.init(doc, { documentToken: "a", livePreview: true, initialSelection: { anchor: 0, head: 0 } });
  const count = (sel: string) => editor.view!.dom.querySelectorAll(sel).length;
  assert.equal(count("table.cm-tv-table"), 1);
  assert.equal(count(".cm-tv-math-block .katex"), 1);
  assert.equal(count(".cm-tv-mermaid"), 1);
  editor.view!.dispatch({ selection: { anchor: doc.indexOf("| 1") } });
  assert.equal(count("table.cm-tv-table"), 0);
  assert.equal(count(".cm-tv-math-block"), 1);
  editor.view!.dispatch({ selection: { anchor: doc.indexOf("x^2") } });
  assert.equal(count("table.cm-tv-table"), 1);
  assert.equal(count(".cm-tv-math-block"), 0);
  // Drawing never touches the text.
  assert.equal(editor.getContent(), doc);
});

test("in a long note, blocks are drawn around the place shown", () => {
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({ parent, post: () => undefined });
  const filler = "Some line of text.\n\n".repeat(10_000);
  const doc = filler + "| a | b |\n| --- | --- |\n| 1 | 2 |\n\nEnd";
  editor.init(doc, { documentToken: "a", livePreview: true, initialSelection: { anchor: doc.length, head: doc.length } });
  const { forceParsing } = require("@codemirror/language") as typeof import("@codemirror/language");
  forceParsing(editor.view!, doc.length, 10_000);
  editor.view!.dispatch({ selection: { anchor: doc.length } });
  assert.equal(editor.view!.dom.querySelectorAll("table.cm-tv-table").length, 1);
});

test("revealing inline syntax keeps the marks visible", () => {
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({ parent, post: () => undefined });
  editor.init("Start\n\nSome **bold** and [a link](https://example.com).", { documentToken: "a", livePreview: true, initialSelection: { anchor: 0, head: 0 } });
  const text = () => editor.view!.contentDOM.textContent ?? "";
  assert.ok(!text().includes("**"), text());
  assert.ok(!text().includes("https://example.com"), text());
  editor.setRevealInlineSyntax(true);
  assert.ok(text().includes("**bold**"), text());
  assert.ok(text().includes("[a link](https://example.com)"), text());
});

test("wiki links hide both pairs of brackets, with an alias and after a code span holding brackets", () => {
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({ parent, post: () => undefined });
  editor.init("Start\n\n2. **Link.** Type `[[` and pick a note. Start with [[Trip to Lisbon]].\n\nSee [[Trip to Lisbon]] and [[Packing List|the list]].", {
    documentToken: "a",
    livePreview: true,
    initialSelection: { anchor: 0, head: 0 },
  });
  const text = editor.view!.contentDOM.textContent ?? "";
  assert.ok(text.includes("See Trip to Lisbon and the list."), text);
  assert.ok(text.includes("Start with Trip to Lisbon."), text);
});
