import { test, before } from "node:test";
import assert from "node:assert/strict";
import { installDom } from "./support/dom";
import type { TarvelEditor as EditorClass } from "../src/editor";
import { applyRanges, type TextChange } from "../src/changeSync";

let TarvelEditor: typeof EditorClass;

before(async () => {
  installDom();
  ({ TarvelEditor } = await import("../src/editor"));
});

interface Posted {
  name: string;
  body: any;
}

function makeEditor(replies: Record<string, (body: any) => unknown> = {}) {
  const posted: Posted[] = [];
  const parent = document.createElement("div");
  document.body.appendChild(parent);
  const editor = new TarvelEditor({
    parent,
    post: (name, body) => {
      posted.push({ name, body: JSON.parse(JSON.stringify(body ?? null)) });
      const reply = replies[name];
      return reply ? Promise.resolve(reply(body)) : undefined;
    },
    requestFrame: (fn) => fn(),
    loadScript: () => {},
  });
  return { editor, posted };
}

function type(editor: EditorClass, from: number, to: number, insert: string) {
  editor.view!.dispatch({ changes: { from, to, insert }, userEvent: "input.type" });
}

const changes = (posted: Posted[]) => posted.filter((p) => p.name === "tarvelCMChange").map((p) => p.body);

test("edits after init are numbered from 1, carry the token and replay on the host's copy", () => {
  const { editor, posted } = makeEditor();
  const pushed = "# Title\r\n\r\nSome 😀 text\r\n";
  editor.init(pushed, { documentToken: "/vault/a.md", livePreview: true, editable: true });
  let host = pushed.replace(/\r\n?/g, "\n"); // what the host's buffer holds
  type(editor, 0, 0, "x");
  type(editor, 15, 17, "🎉"); // replaces the emoji
  editor.view!.dispatch({ changes: [{ from: 2, insert: "A" }, { from: 10, to: 12, insert: "" }], userEvent: "input" });
  const deltas = changes(posted);
  assert.deepEqual(deltas.map((d) => [d.kind, d.rev, d.documentToken]), [
    ["delta", 1, "/vault/a.md"],
    ["delta", 2, "/vault/a.md"],
    ["delta", 3, "/vault/a.md"],
  ]);
  for (const d of deltas) host = applyRanges(host, d.changes as TextChange[]);
  assert.equal(host, editor.getContent());
});

test("every content load starts the numbering again and moves to the new token", () => {
  const { editor, posted } = makeEditor();
  editor.init("one", { documentToken: "a" });
  type(editor, 3, 3, "!");
  editor.setContent("two", "b", false);
  type(editor, 0, 0, "x");
  type(editor, 0, 0, "y");
  // An in-place sync of the same document is not echoed and restarts the count.
  editor.syncContent("yxtwo and more", "b", "transform");
  assert.equal(editor.getContent(), "yxtwo and more");
  type(editor, 0, 0, "z");
  assert.deepEqual(changes(posted).map((d) => [d.rev, d.documentToken]), [
    [1, "a"],
    [1, "b"],
    [2, "b"],
    [1, "b"],
  ]);
});

test("a full checkpoint posts the whole text at the current revision", () => {
  const { editor, posted } = makeEditor();
  editor.init("a\r\nb", { documentToken: "doc" });
  type(editor, 0, 0, "1");
  type(editor, 0, 0, "2");
  editor.requestFullCheckpoint();
  const last = changes(posted).at(-1);
  assert.deepEqual(last, { documentToken: "doc", text: "21a\nb", rev: 2 });
  type(editor, 0, 0, "3");
  assert.equal(changes(posted).at(-1).rev, 3);
});

test("content ready reports the token it was given and the load timing", () => {
  const { editor, posted } = makeEditor();
  editor.init("text", { documentToken: "first" });
  editor.postContentReady("first");
  editor.setContent("other", "second");
  editor.postContentReady();
  const ready = posted.filter((p) => p.name === "tarvelCMContentReady").map((p) => p.body);
  assert.equal(ready[0].documentToken, "first");
  assert.equal(ready[1].documentToken, "second");
  assert.equal(ready[1].loadTiming.kind, "setContent");
  assert.equal(typeof ready[1].loadTiming.ms, "number");
});

test("setContentFromURL loads the fetched document, and rejects when the fetch fails", async () => {
  const posted: Posted[] = [];
  const parent = document.createElement("div");
  const editor = new TarvelEditor({
    parent,
    post: (name, body) => void posted.push({ name, body }),
    fetchText: async (url) => {
      if (url.endsWith("missing")) throw new Error("not found");
      return "big document";
    },
  });
  editor.init("", { documentToken: "a" });
  await editor.setContentFromURL("tarvelasset://h/__editor_document__/x", "b", false);
  assert.equal(editor.getContent(), "big document");
  assert.equal(editor.documentToken, "b");
  await assert.rejects(editor.setContentFromURL("tarvelasset://h/__editor_document__/missing", "c", false));
  assert.equal(editor.documentToken, "b");
});

test("messages carry the token of the content shown now", () => {
  const { editor, posted } = makeEditor();
  editor.init("hello", { documentToken: "a" });
  editor.setContent("world", "b");
  editor.openFind();
  editor.view!.dispatch({ selection: { anchor: 0, head: 5 } });
  return new Promise<void>((resolve) =>
    setTimeout(() => {
      const withToken = posted.filter((p) => p.body && typeof p.body === "object" && "documentToken" in p.body);
      assert.ok(withToken.some((p) => p.name === "tarvelCMNativeFind"));
      assert.ok(withToken.some((p) => p.name === "tarvelCMSelectionChanged"));
      for (const p of withToken) assert.equal(p.body.documentToken, "b", p.name);
      resolve();
    }, 80),
  );
});

test("a saved file is committed when its Markdown goes in, discarded after a switch", async () => {
  const { editor, posted } = makeEditor({
    tarvelCMSaveImage: (body) => ({ name: "Pasted image 20250101-101010.png", requestID: body.requestID }),
  });
  editor.init("note", { documentToken: "a" });
  await editor.saveImage(new Blob([new Uint8Array([1, 2, 3])], { type: "image/png" }), 4);
  assert.equal(editor.getContent(), "note![[Pasted image 20250101-101010.png]]");
  const save = posted.find((p) => p.name === "tarvelCMSaveImage")!.body;
  assert.equal(save.base64, "AQID");
  assert.equal(save.ext, "png");
  assert.equal(save.documentToken, "a");
  assert.deepEqual(posted.find((p) => p.name === "tarvelCMCommitImage")!.body, { requestID: save.requestID });

  // The reply arrives after the user moved to another note.
  editor.placeSavedFile("R2", "a", "![[late.png]]", 0);
  editor.setContent("other", "b");
  assert.equal(editor.placeSavedFile("R3", "a", "![[late.png]]", 0), false);
  assert.equal(editor.getContent(), "other");
  assert.deepEqual(posted.filter((p) => p.name === "tarvelCMDiscardImage").map((p) => p.body), [{ requestID: "R3" }]);
});

test("a native context action runs only for its own menu and document", () => {
  const { editor, posted } = makeEditor();
  editor.init("word", { documentToken: "a" });
  editor.view!.dispatch({ selection: { anchor: 0, head: 4 } });
  editor.view!.contentDOM.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: 5, clientY: 6 }));
  const menu = posted.find((p) => p.name === "tarvelCMNativeContextMenu")!.body;
  assert.equal(menu.documentToken, "a");
  assert.equal(menu.selectedText, "word");
  assert.deepEqual([menu.from, menu.to, menu.x, menu.y], [0, 4, 5, 6]);
  assert.equal(menu.includeTextServices, true);
  assert.equal(editor.performNativeContextAction(menu.menuID, "bold", "other"), false);
  assert.equal(editor.getContent(), "word");
  assert.equal(editor.performNativeContextAction(menu.menuID, "bold", "a"), true);
  assert.equal(editor.getContent(), "**word**");
  // Once used (or cancelled) the menu is gone.
  assert.equal(editor.performNativeContextAction(menu.menuID, "bold", "a"), false);
});

test("find counts matches, moves through them and replaces", () => {
  const { editor } = makeEditor();
  editor.init("cat Cat cat\ncatalog", { documentToken: "a" });
  editor.setFindQuery("cat", "dog", { caseSensitive: true, wholeWord: true, regex: false });
  assert.deepEqual(editor.findStatus(), { total: 2, current: 0 });
  editor.findNext();
  assert.deepEqual(editor.findStatus(), { total: 2, current: 1 });
  editor.findNext();
  assert.deepEqual(editor.findStatus(), { total: 2, current: 2 });
  editor.findNext(); // wraps
  assert.deepEqual(editor.findStatus(), { total: 2, current: 1 });
  editor.setFindQuery("c(a)t", "<$1>", { caseSensitive: false, wholeWord: false, regex: true });
  assert.equal(editor.findStatus().total, 4);
  editor.replaceAll();
  assert.equal(editor.getContent(), "<a> <a> <a>\n<a>alog");
  editor.setFindQuery("(", "", { regex: true });
  assert.deepEqual(editor.findStatus(), { total: 0, current: 0 });
});

test("host edits check their ranges and read-only stops them", () => {
  const { editor } = makeEditor();
  editor.init("0123456789", { documentToken: "a" });
  assert.equal(editor.replaceRange(2, 4, "ab"), true);
  assert.equal(editor.getContent(), "01ab456789");
  assert.equal(editor.replaceRange(5, 3, "x"), false);
  assert.equal(editor.replaceRange(0, 11, "x"), false);
  assert.equal(editor.replaceNativeSelection(-1, 2, "x"), false);
  editor.insertMarkdown("[[]]", 2);
  assert.equal(editor.view!.state.selection.main.head, 2);
  editor.setReadOnly(true);
  assert.equal(editor.replaceRange(0, 1, "x"), false);
  editor.insertMarkdown("nope");
  assert.equal(editor.getContent(), "[[]]01ab456789");
});

test("research citations: prepare snapshots the selection, insert answers in the host's shape", () => {
  const { editor } = makeEditor();
  editor.init("Claim here.", { documentToken: "k" });
  const snap = editor.prepareResearchCitation("k", "", 0, 5)!;
  assert.deepEqual([snap.documentKey, snap.location, snap.length, snap.selectedText], ["k", 0, 5, "Claim"]);
  assert.equal(typeof snap.revision, "string");
  assert.equal(editor.prepareResearchCitation("other", "", 0, 5), null);
  const request = {
    context: { requestID: "ABC-1", editor: { documentKey: "k", revision: snap.revision, location: 0, length: 5, selectedText: "Claim" } },
    citation: "@doe2020",
    insertion: " [@doe2020]",
    expiresAtMilliseconds: Date.now() + 60_000,
  };
  assert.deepEqual(editor.insertResearchCitation(request), { applied: true, requestID: "ABC-1", documentKey: "k", document: "Claim [@doe2020] here." });
  const stale = { ...request, context: { ...request.context, editor: { ...request.context.editor, documentKey: "gone" } } };
  assert.equal(editor.insertResearchCitation(stale).applied, false);
});

test("tasks: the preview pane asks the source pane, which toggles the box", () => {
  const preview = makeEditor();
  preview.editor.init("- [ ] task", { documentToken: "a", splitPreview: true, editable: true });
  const box = preview.editor.view!.dom.querySelector("input.cm-tv-task") as HTMLInputElement | null;
  assert.ok(box, "the task box is drawn");
  box!.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true }));
  const toggle = preview.posted.find((p) => p.name === "tarvelCMSplitTaskToggle")!.body;
  assert.deepEqual(toggle, { from: 2, checked: true });
  assert.equal(preview.editor.getContent(), "- [ ] task");

  const source = makeEditor();
  source.editor.init("- [ ] task", { documentToken: "a" });
  source.editor.applySplitTaskToggle(toggle.from, toggle.checked);
  assert.equal(source.editor.getContent(), "- [x] task");
  source.editor.applySplitTaskToggle(0, true); // not a task marker: nothing
  assert.equal(source.editor.getContent(), "- [x] task");
});

test("an inline title edit renames only the note it was made in", () => {
  const { editor, posted } = makeEditor();
  editor.init("text", { documentToken: "a", inlineTitle: { text: "Old", editable: true } });
  const title = () => document.querySelector(".tv-inline-title") as HTMLElement;
  title().dispatchEvent(new FocusEvent("focus"));
  title().textContent = "New name";
  title().dispatchEvent(new FocusEvent("blur"));
  assert.deepEqual(posted.filter((p) => p.name === "tarvelCMRenameInlineTitle").map((p) => p.body), [{ title: "New name", documentToken: "a" }]);
  // Edited, then the host switched notes before the field lost focus.
  title().dispatchEvent(new FocusEvent("focus"));
  title().textContent = "Half typed";
  editor.setContent("other", "b");
  title().dispatchEvent(new FocusEvent("blur"));
  assert.equal(posted.filter((p) => p.name === "tarvelCMRenameInlineTitle").length, 1);
});

test("a saved file lands where it was dropped, even after typing meanwhile", async () => {
  let answer: (v: unknown) => void = () => {};
  const { editor } = makeEditor({
    tarvelCMSaveDroppedFile: (body) => new Promise((resolve) => (answer = () => resolve({ name: "a.pdf", markdown: "![[a.pdf#page=1]]", requestID: body.requestID }))),
  });
  editor.init("one two", { documentToken: "a" });
  const file = Object.assign(new Blob([new Uint8Array([9])], { type: "application/pdf" }), { name: "a.pdf" }) as File;
  const saving = editor.saveDroppedFile(file, 4); // before "two"
  await new Promise((r) => setTimeout(r, 10));
  type(editor, 0, 0, "zero ");
  answer(null);
  await saving;
  assert.equal(editor.getContent(), "zero one ![[a.pdf#page=1]]two");
});

test("the render probe answers painted while frames come, hidden when the page is not visible", async () => {
  const { editor } = makeEditor();
  editor.init("x", { documentToken: "a" });
  assert.equal(await editor.probeRenderHealth(1200), "painted");
  Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
  try {
    assert.equal(await editor.probeRenderHealth(1200), "hidden");
  } finally {
    delete (document as unknown as Record<string, unknown>).visibilityState;
  }
  assert.equal(await editor.probeRenderHealth(1200), "painted");
});

test("a generated image goes right after the selection; without an editor there is no selection", () => {
  const bare = makeEditor();
  assert.equal(bare.editor.getSelection(), null);
  assert.equal(bare.editor.insertAfterSelection("![x](x.png)"), false);

  const { editor } = makeEditor();
  editor.init("one two three", { documentToken: "a" });
  editor.view!.dispatch({ selection: { anchor: 8, head: 4 } });
  assert.deepEqual(editor.getSelection(), { from: 4, to: 8, text: "two " });
  assert.equal(editor.insertAfterSelection("\n\n![img](a.png)\n"), true);
  assert.equal(editor.getContent(), "one two \n\n![img](a.png)\nthree");
  editor.setReadOnly(true);
  assert.equal(editor.insertAfterSelection("more"), false);
});

test("a resolved theme sets the page's colours and wins over the separate colours at init", () => {
  const { editor } = makeEditor();
  const theme = { isDark: true, paper: "#101010", text: "#eeeeee", surface: "#202020", line: "#303030", accent: "#ff8800", onAccent: "#000000", link: "#00aaff", selectionBackground: "#334455", inactiveSelectionBackground: "#223344" };
  editor.init("x", { documentToken: "a", resolvedTheme: theme, dark: false, paperStyle: "#ffffff", contentColor: "#111111" });
  const style = document.documentElement.style;
  const read = (names: string[]) => names.map((n) => style.getPropertyValue(n));
  assert.equal(document.documentElement.dataset.theme, "dark");
  assert.deepEqual(read(["--tv-paper", "--tv-ink", "--tv-surface", "--tv-line", "--tarvel-accent", "--tarvel-on-accent", "--tv-link", "--tv-selection", "--tv-selection-inactive"]), [
    "#101010", "#eeeeee", "#202020", "#303030", "#ff8800", "#000000", "#00aaff", "#334455", "#223344",
  ]);
  // The imprint colours come after the theme, as in the host's update cycle.
  editor.setImprintAppearance("#aaaaaa", "#bbbbbb", "serif");
  assert.deepEqual(read(["--tv-surface", "--tv-line"]), ["#aaaaaa", "#bbbbbb"]);
});

test("the accent colours set the page's accent properties; an empty value keeps the old one", () => {
  const { editor } = makeEditor();
  editor.init("x", { documentToken: "a" });
  const style = document.documentElement.style;
  editor.setAccentColors("#ff0000", "#000000");
  assert.deepEqual([style.getPropertyValue("--tarvel-accent"), style.getPropertyValue("--tarvel-on-accent")], ["#ff0000", "#000000"]);
  editor.setAccentColors("#00ff00", "");
  assert.deepEqual([style.getPropertyValue("--tarvel-accent"), style.getPropertyValue("--tarvel-on-accent")], ["#00ff00", "#000000"]);
});
