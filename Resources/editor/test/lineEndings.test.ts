import { test, before } from "node:test";
import assert from "node:assert/strict";
import { Text } from "@codemirror/state";
import { installDom } from "./support/dom";
import type { TarvelEditor as EditorClass } from "../src/editor";
import { applyRanges, type TextChange } from "../src/changeSync";
import { LineEndingMap, lineEndingStyle, type LineSeparator } from "../src/lineEndings";

let TarvelEditor: typeof EditorClass;

before(async () => {
  installDom();
  ({ TarvelEditor } = await import("../src/editor"));
});

function makeEditor() {
  const posted: { name: string; body: any }[] = [];
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({
    parent,
    post: (name, body) => {
      posted.push({ name, body: JSON.parse(JSON.stringify(body ?? null)) });
      return undefined;
    },
    requestFrame: (fn) => fn(),
    loadScript: () => {},
  });
  return { editor, posted };
}

// What the host does with the page's change messages: deltas on its copy,
// whole texts replace it.
function hostReplay(start: string, posted: { name: string; body: any }[]): string {
  let host = start;
  for (const p of posted) {
    if (p.name !== "tarvelCMChange") continue;
    host = p.body.kind === "delta" ? applyRanges(host, p.body.changes as TextChange[]) : p.body.text;
  }
  return host;
}

test("the line ending style is the break the text uses most, and whether it uses only that", () => {
  const cases: [string, LineSeparator, boolean][] = [
    ["no breaks", "\n", true],
    ["a\nb\n", "\n", true],
    ["a\r\nb\r\n", "\r\n", true],
    ["a\rb\r", "\r", true],
    ["a\r\nb\nc\r\n", "\r\n", false],
    ["a\r\nb\nc\n", "\n", false],
    ["a\r\nb\n", "\r\n", false], // a tie goes to "\r\n"
    ["a\rb\rc\n", "\r", false],
  ];
  for (const [text, separator, uniform] of cases) {
    assert.deepEqual(lineEndingStyle(text), { separator, uniform }, JSON.stringify(text));
  }
});

test("offsets in the note's form and editor positions convert both ways", () => {
  const note = "ab\r\n\r\ncd😀\r\ne";
  const doc = Text.of(note.split("\r\n"));
  const map = new LineEndingMap("\r\n");
  assert.equal(map.length(doc), note.length);
  assert.equal(map.text(doc), note);
  for (let pos = 0; pos <= doc.length; pos++) {
    const offset = map.toOffset(doc, pos);
    assert.equal(map.toPos(doc, offset), pos);
    assert.equal(map.text(doc, 0, pos), note.slice(0, offset));
  }
  // Between "\r" and "\n": the end of that line.
  assert.equal(map.toPos(doc, 3), 2);
  // Outside the text stays outside, so range checks refuse it.
  assert.equal(map.toPos(doc, note.length + 2), doc.length + 2);
  assert.equal(map.toPos(doc, -1), -1);
  const lf = new LineEndingMap("\n");
  assert.equal(lf.toOffset(doc, 5), 5);
  assert.equal(lf.toPos(doc, 5), 5);
});

for (const separator of ["\r\n", "\r", "\n"] as LineSeparator[]) {
  test(`a note with ${JSON.stringify(separator)} endings keeps them through typing, pasting and host edits`, () => {
    const { editor, posted } = makeEditor();
    const note = ["# Title", "", "First 😀 line", "- [ ] task", "last"].join(separator);
    editor.init(note, { documentToken: "n", preserveLineEndings: true });
    assert.equal(editor.getContent(), note);
    const view = editor.view!;
    const line3 = view.state.doc.line(3);
    view.dispatch({ changes: { from: line3.to, insert: "\n" }, userEvent: "input.type" }); // Enter
    view.dispatch({ changes: { from: 0, insert: "pasted\r\nlines\nmixed\r" }, userEvent: "input.paste" });
    const l2 = view.state.doc.line(2);
    view.dispatch({ changes: { from: l2.to - 2, to: l2.to + 3 }, userEvent: "delete" }); // across a break
    view.dispatch({ changes: [{ from: 1, insert: "A" }, { from: view.state.doc.length, insert: "\nend" }], userEvent: "input" });

    const content = editor.getContent();
    assert.equal(content.replace(/\r\n|\r|\n/g, (m) => (m === separator ? "" : "!")).includes("!"), false, "only the note's break");
    // The host may have normalised its copy: after the first change, sent
    // whole, it holds the page's form, and deltas follow.
    assert.equal(hostReplay(note.replace(/\r\n?/g, "\n"), posted), content);
    const kinds = posted.filter((p) => p.name === "tarvelCMChange").map((p) => p.body.kind ?? "whole");
    assert.deepEqual(kinds, separator === "\n" ? ["delta", "delta", "delta", "delta"] : ["whole", "delta", "delta", "delta"]);

    // Offsets the host sends and gets back are those of its own text.
    const at = content.indexOf("task");
    assert.equal(editor.replaceRange(at, at + 4, "TASK"), true);
    assert.equal(editor.getContent(), content.slice(0, at) + "TASK" + content.slice(at + 4));
    editor.revealRange(at, at + 4);
    assert.deepEqual(editor.getSelection(), { from: at, to: at + 4, text: "TASK" });
    assert.equal(hostReplay(note, posted), editor.getContent());
    assert.equal(posted.filter((p) => p.name === "tarvelCMChange").pop()!.body.kind, "delta");
    editor.requestFullCheckpoint();
    assert.equal(posted[posted.length - 1].body.text, editor.getContent());
  });
}

test("selection offsets count both characters of a CRLF break", async () => {
  const { editor, posted } = makeEditor();
  const note = "one\r\ntwo\r\nthree";
  editor.init(note, { documentToken: "n", preserveLineEndings: true, initialSelection: { anchor: 10, head: 15 } });
  assert.deepEqual(editor.getSelection(), { from: 10, to: 15, text: "three" });
  editor.view!.dispatch({ selection: { anchor: 4, head: 11 } });
  await new Promise((r) => setTimeout(r, 60));
  const sel = posted.filter((p) => p.name === "tarvelCMSelectionChanged").pop()!.body;
  assert.deepEqual([sel.from, sel.to, sel.text], [5, 13, "two\r\nthr"]);
  const snap = editor.prepareResearchCitation("n", "", 5, 8)!;
  assert.deepEqual([snap.location, snap.length, snap.selectedText], [5, 3, "two"]);
});

test("a note with mixed endings is shown with its main break, sent whole at its first edit", () => {
  const { editor, posted } = makeEditor();
  const note = "a\r\nb\nc\r\nd";
  editor.init(note, { documentToken: "n", preserveLineEndings: true });
  assert.equal(editor.getContent(), "a\r\nb\r\nc\r\nd");
  editor.view!.dispatch({ changes: { from: 0, insert: "x" }, userEvent: "input.type" });
  editor.view!.dispatch({ changes: { from: 1, insert: "y" }, userEvent: "input.type" });
  const sent = posted.filter((p) => p.name === "tarvelCMChange").map((p) => p.body);
  assert.deepEqual(sent[0], { documentToken: "n", text: "xa\r\nb\r\nc\r\nd", rev: 1 });
  assert.equal(sent[1].kind, "delta");
  assert.equal(sent[1].rev, 2);
  assert.equal(hostReplay(note, posted), "xya\r\nb\r\nc\r\nd");
  // A checkpoint, too, gives the host the page's form.
  editor.setContent("p\nq\r\nr\r\n", "m");
  editor.requestFullCheckpoint();
  editor.view!.dispatch({ changes: { from: 0, insert: "!" }, userEvent: "input.type" });
  assert.deepEqual(posted.slice(-2).map((p) => p.body.kind ?? p.body.text), ["p\r\nq\r\nr\r\n", "delta"]);
  assert.equal(hostReplay("", posted.slice(-2)), "!p\r\nq\r\nr\r\n");
});

test("a host sync that changes the note's endings changes the page's form with it", () => {
  const { editor, posted } = makeEditor();
  editor.init("a\r\nb", { documentToken: "n", preserveLineEndings: true });
  editor.syncContent("a\nb\nc", "n", "transform");
  assert.equal(editor.getContent(), "a\nb\nc");
  editor.view!.dispatch({ changes: { from: 5, insert: "!" }, userEvent: "input.type" });
  assert.equal(posted.pop()!.body.kind, "delta");
  editor.setContent("x\ry", "m");
  editor.view!.dispatch({ changes: { from: 3, insert: "\nz" }, userEvent: "input.type" });
  assert.deepEqual(posted.pop()!.body, { documentToken: "m", text: "x\ry\rz", rev: 1 });
});

test("without the option every break travels as one line feed", () => {
  const { editor, posted } = makeEditor();
  editor.init("a\r\nb", { documentToken: "n" });
  editor.view!.dispatch({ changes: { from: 3, insert: "\nc" }, userEvent: "input.type" });
  assert.equal(editor.getContent(), "a\nb\nc");
  assert.equal(hostReplay("a\nb", posted), "a\nb\nc");
});
