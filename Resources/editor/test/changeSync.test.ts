import { test } from "node:test";
import assert from "node:assert/strict";
import { ChangeSet, EditorState } from "@codemirror/state";
import { ChangeNumbering, applyRanges, changeSetToRanges } from "../src/changeSync";
import { minimalReplacement, normalizeLineEndings } from "../src/textDiff";

function assertOrdered(ranges: { from: number; to: number }[]) {
  for (let i = 1; i < ranges.length; i++) {
    assert.ok(ranges[i].from >= ranges[i - 1].to, `range ${i} overlaps or goes back: ${JSON.stringify(ranges)}`);
  }
}

test("a multi-range change set becomes ascending, non-overlapping ranges against the old text", () => {
  const before = "alpha beta gamma delta";
  // Given out of order on purpose; offsets all refer to the text before.
  const cs = ChangeSet.of(
    [
      { from: 17, to: 22, insert: "DELTA" },
      { from: 0, to: 5, insert: "A" },
      { from: 11, insert: "++" },
    ],
    before.length,
  );
  const ranges = changeSetToRanges(cs);
  assert.deepEqual(ranges, [
    { from: 0, to: 5, insert: "A" },
    { from: 11, to: 11, insert: "++" },
    { from: 17, to: 22, insert: "DELTA" },
  ]);
  assertOrdered(ranges);
  assert.equal(applyRanges(before, ranges), cs.apply(EditorState.create({ doc: before }).doc).toString());
});

test("offsets are UTF-16 code units: surrogate pairs count as two", () => {
  const before = "a😀b𝄞c";
  const state = EditorState.create({ doc: before });
  // Replace the emoji (two units at 1..3) and insert after the clef (4..6).
  const tr = state.update({ changes: [{ from: 1, to: 3, insert: "🎉🎉" }, { from: 6, insert: "!" }] });
  const ranges = changeSetToRanges(tr.changes);
  assert.deepEqual(ranges, [
    { from: 1, to: 3, insert: "🎉🎉" },
    { from: 6, to: 6, insert: "!" },
  ]);
  assert.equal(applyRanges(before, ranges), tr.state.doc.toString());
  assert.equal(tr.state.doc.toString(), "a🎉🎉b𝄞!c");
});

test("CRLF text is counted with single line feeds, as the host's buffer holds it", () => {
  const pushed = "one\r\ntwo\r\nthree\rfour";
  const state = EditorState.create({ doc: pushed });
  const host = normalizeLineEndings(pushed);
  assert.equal(state.doc.toString(), host);
  const line3 = state.doc.line(3);
  const tr = state.update({ changes: { from: line3.from, to: line3.to, insert: "THREE" } });
  const ranges = changeSetToRanges(tr.changes);
  assert.deepEqual(ranges, [{ from: 8, to: 13, insert: "THREE" }]);
  assert.equal(applyRanges(host, ranges), "one\ntwo\nTHREE\nfour");
});

test("a burst of random edits replays exactly on the host's copy", () => {
  let seed = 7;
  const rand = (n: number) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const pieces = ["x", "😀", "\n", "ab", "", "é", "\u{1F468}\u200D\u{1F469}"];
  let state = EditorState.create({ doc: "start😀\nmiddle\nend" });
  let host = state.doc.toString();
  const numbering = new ChangeNumbering();
  numbering.reset("doc-a");
  for (let i = 1; i <= 300; i++) {
    const len = state.doc.length;
    const changes = [];
    let pos = 0;
    for (let k = 0; k < 1 + rand(3) && pos <= len; k++) {
      const from = pos + rand(Math.max(1, len - pos + 1));
      const to = Math.min(len, from + rand(3));
      changes.push({ from, to, insert: pieces[rand(pieces.length)] });
      pos = to + 1;
    }
    const tr = state.update({ changes });
    state = tr.state;
    const msg = numbering.delta(tr.changes);
    if (!msg) continue;
    assertOrdered(msg.changes);
    host = applyRanges(host, msg.changes);
  }
  assert.equal(host, state.doc.toString());
});

test("numbering: 1, 2, 3 after a load, again from 1 after the next, token in every message", () => {
  const numbering = new ChangeNumbering();
  numbering.reset("notes/a.md");
  const doc = EditorState.create({ doc: "abc" }).doc;
  const one = ChangeSet.of({ from: 0, insert: "x" }, doc.length);
  assert.deepEqual(
    [numbering.delta(one), numbering.delta(one), numbering.delta(one)].map((m) => [m?.rev, m?.documentToken, m?.kind]),
    [
      [1, "notes/a.md", "delta"],
      [2, "notes/a.md", "delta"],
      [3, "notes/a.md", "delta"],
    ],
  );
  assert.deepEqual(numbering.checkpoint("abc"), { documentToken: "notes/a.md", text: "abc", rev: 3 });
  numbering.reset("notes/b.md");
  assert.deepEqual(numbering.checkpoint("q"), { documentToken: "notes/b.md", text: "q", rev: 0 });
  assert.equal(numbering.delta(one)?.rev, 1);
  assert.equal(numbering.delta(one)?.documentToken, "notes/b.md");
});

test("a change set that changes nothing posts nothing and uses no number", () => {
  const numbering = new ChangeNumbering();
  numbering.reset("t");
  assert.equal(numbering.delta(ChangeSet.empty(10)), null);
  assert.equal(numbering.delta(ChangeSet.of({ from: 1, insert: "a" }, 10))?.rev, 1);
});

test("minimal replacement keeps surrogate pairs whole", () => {
  const cases: [string, string][] = [
    ["hello world", "hello brave world"],
    ["same", "same"],
    ["😀", "😃"], // same high surrogate, different low one
    ["a😀", "a😀😀"],
    ["x😀y", "xy"],
    ["", "new"],
    ["old", ""],
  ];
  for (const [a, b] of cases) {
    const r = minimalReplacement(a, b);
    if (a === b) {
      assert.equal(r, null);
      continue;
    }
    assert.ok(r);
    assert.equal(applyRanges(a, [r]), b, `${a} -> ${b}`);
    const cutsPair = (s: string, i: number) => i > 0 && i < s.length && /[\uD800-\uDBFF]/.test(s[i - 1]) && /[\uDC00-\uDFFF]/.test(s[i]);
    assert.ok(!cutsPair(a, r.from) && !cutsPair(a, r.to), `${a} -> ${b} cuts a pair: ${JSON.stringify(r)}`);
  }
});
