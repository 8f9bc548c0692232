import { test } from "node:test";
import assert from "node:assert/strict";
import { HostShim, type HostObject, installHostShim } from "../src/hostShim";

class FakeHost implements HostObject {
  posts: [string, string][] = [];
  requests: [string, string, string][] = [];
  results: [string, string, string][] = [];
  private replyFns: ((id: string, json: string, error: string) => void)[] = [];
  private callFns: ((id: string, fn: string, args: string) => void)[] = [];
  reply = { connect: (fn: (id: string, json: string, error: string) => void) => void this.replyFns.push(fn) };
  callPage = { connect: (fn: (id: string, name: string, args: string) => void) => void this.callFns.push(fn) };
  post(name: string, json: string) {
    this.posts.push([name, json]);
  }
  request(name: string, json: string, id: string) {
    this.requests.push([name, json, id]);
  }
  callResult(id: string, json: string, error: string) {
    this.results.push([id, json, error]);
  }
  sendReply(id: string, json: string, error = "") {
    for (const fn of this.replyFns) fn(id, json, error);
  }
  call(id: string, name: string, args: unknown[]) {
    for (const fn of this.callFns) fn(id, name, JSON.stringify(args));
  }
}

const tick = () => new Promise((r) => setTimeout(r, 0));

test("messages posted before the channel connects are sent in order once it does", () => {
  const shim = new HostShim(() => undefined);
  shim.messageHandlers.tarvelCMChange.postMessage({ documentToken: "a", kind: "delta", rev: 1, changes: [] });
  shim.messageHandlers.tarvelCMScroll.postMessage({ pos: 3, documentToken: "a" });
  void shim.messageHandlers.tarvelCMSearchTags.postMessage("ta");
  shim.messageHandlers.tarvelCMChange.postMessage("bare text");
  const host = new FakeHost();
  shim.connect(host);
  assert.deepEqual(host.posts.map((p) => p[0]), ["tarvelCMChange", "tarvelCMScroll", "tarvelCMChange"]);
  assert.equal(JSON.parse(host.posts[0][1]).rev, 1);
  assert.equal(JSON.parse(host.posts[2][1]), "bare text");
  assert.deepEqual(host.requests.map((r) => r[0]), ["tarvelCMSearchTags"]);
  // After connecting, posts go straight out.
  shim.messageHandlers.tarvelCMFocusChanged.postMessage({ documentToken: "a", focused: true });
  assert.equal(host.posts.length, 4);
});

test("reply messages resolve with the host's reply matched by request id, in any order", async () => {
  const shim = new HostShim(() => undefined);
  const host = new FakeHost();
  shim.connect(host);
  const first = shim.messageHandlers.tarvelCMSearchNotes.postMessage("q") as Promise<unknown>;
  const second = shim.messageHandlers.tarvelCMSaveImage.postMessage({ base64: "AA==", requestID: "R1", documentToken: "a" }) as Promise<unknown>;
  assert.ok(first instanceof Promise && second instanceof Promise);
  const [[, , id1], [, , id2]] = host.requests;
  assert.notEqual(id1, id2);
  host.sendReply(id2, JSON.stringify({ name: "Pasted image.png", requestID: "R1" }));
  host.sendReply(id1, JSON.stringify({ titles: ["A"], mode: "search" }));
  host.sendReply("999", "{}"); // unknown ids are ignored
  assert.deepEqual(await second, { name: "Pasted image.png", requestID: "R1" });
  assert.deepEqual(await first, { titles: ["A"], mode: "search" });
  const third = shim.messageHandlers.tarvelCMResolveEmbed.postMessage("x") as Promise<unknown>;
  host.sendReply(host.requests[2][2], "null");
  assert.equal(await third, null);
  const failing = shim.messageHandlers.tarvelCMResolveTag.postMessage("t") as Promise<unknown>;
  host.sendReply(host.requests[3][2], "", "bridge gone");
  await assert.rejects(failing, /bridge gone/);
});

test("plain messages return nothing and undefined bodies travel as null", () => {
  const shim = new HostShim(() => undefined);
  const host = new FakeHost();
  shim.connect(host);
  assert.equal(shim.messageHandlers.tarvelCMOpenTag.postMessage("tag"), undefined);
  shim.messageHandlers.tarvelCMError.postMessage(undefined);
  assert.deepEqual(host.posts[1], ["tarvelCMError", "null"]);
});

test("host calls run on window.TarvelCM and answer with the awaited value or the error", async () => {
  const calls: unknown[][] = [];
  const api: Record<string, unknown> = {
    getContent: () => "text",
    syncContent: (...args: unknown[]) => void calls.push(["syncContent", ...args]),
    findStatus: () => ({ total: 2, current: 1 }),
    setContentFromURL: async (url: string) => {
      if (url.endsWith("bad")) throw new Error("fetch failed");
    },
    flushPendingTableEdits: () => void calls.push(["flush"]),
    setContent: (...args: unknown[]) => void calls.push(["setContent", ...args]),
    postContentReady: (token: string) => void calls.push(["ready", token]),
    setFindQuery: (...args: unknown[]) => void calls.push(["setFindQuery", ...args]),
    findNext: () => void calls.push(["findNext"]),
  };
  const shim = new HostShim(() => api);
  const host = new FakeHost();
  shim.connect(host);
  host.call("1", "syncContent", ["doc", "tok", "transform"]);
  host.call("2", "findStatus", []);
  host.call("3", "setContentFromURL", ["tarvelasset://h/__editor_document__/bad", "tok", false]);
  host.call("4", "noSuchFunction", []);
  host.call("5", "flushAndGetContent", []);
  host.call("6", "setContentAndReady", ["new doc", "tok2", true]);
  host.call("7", "runFind", ["cat", "", { caseSensitive: false, wholeWord: false, regex: false }, "findNext"]);
  host.call("8", "runFind", ["cat", "", null, "eval"]);
  await tick();
  await tick();
  const byId = Object.fromEntries(host.results.map(([id, json, error]) => [id, { json, error }]));
  assert.deepEqual(byId["1"], { json: "null", error: "" });
  assert.deepEqual(byId["2"], { json: '{"total":2,"current":1}', error: "" });
  assert.deepEqual(byId["3"], { json: "null", error: "fetch failed" });
  assert.match(byId["4"].error, /not a function/);
  assert.deepEqual(byId["5"], { json: '"text"', error: "" });
  assert.equal(byId["6"].error, "");
  assert.deepEqual(byId["7"], { json: '{"total":2,"current":1}', error: "" });
  assert.match(byId["8"].error, /unknown find command/);
  assert.deepEqual(calls, [
    ["syncContent", "doc", "tok", "transform"],
    ["flush"],
    ["setContent", "new doc", "tok2", true],
    ["ready", "tok2"],
    ["setFindQuery", "cat", "", { caseSensitive: false, wholeWord: false, regex: false }],
    ["findNext"],
    ["setFindQuery", "cat", "", null],
  ]);
});

test("the installed shim waits for Qt's transport, then connects to tarvelHost", async () => {
  const win: Record<string, unknown> & { setTimeout(fn: () => void, ms: number): unknown } = {
    setTimeout: (fn: () => void, ms: number) => setTimeout(fn, ms),
  };
  const shim = installHostShim(win as never, () => undefined);
  const handlers = (win.webkit as { messageHandlers: Record<string, { postMessage(b: unknown): unknown }> }).messageHandlers;
  handlers.tarvelCMContentReady.postMessage({ documentToken: "a", loadTiming: null });
  assert.equal(shim.isConnected, false);
  const host = new FakeHost();
  win.qt = { webChannelTransport: {} };
  win.QWebChannel = class {
    constructor(_transport: unknown, ready: (ch: { objects: Record<string, unknown> }) => void) {
      ready({ objects: { tarvelHost: host } });
    }
  };
  await new Promise((r) => setTimeout(r, 30));
  assert.equal(shim.isConnected, true);
  assert.deepEqual(host.posts, [["tarvelCMContentReady", '{"documentToken":"a","loadTiming":null}']]);
});
