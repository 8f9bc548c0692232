// Times the page's side of loading a 1 MB note in a DOM-less harness (jsdom):
// init(text, options) up to the "tarvelCMContentReady" post, a document switch
// of the same size, and the cost of posting a one-character delta.
// jsdom does no layout, so this measures the page's own work (parsing, state,
// decorations of the first screen), not painting; the end-to-end timing
// belongs to the host's test in a real web view.
import { installDom } from "../test/support/dom";

function makeNote(bytes: number): string {
  const parts: string[] = [];
  let size = 0;
  for (let i = 0; size < bytes; i++) {
    const block =
      `## Section ${i}\n\nSome *emphasis*, **strong** text, a [link](https://example.com/${i}) and \`code\`, ` +
      `a [[Wiki Link ${i}]] and #tag${i % 50}. Inline math $x_${i}^2$.\n\n` +
      `- [ ] task ${i}\n- [x] done ${i}\n\n| a | b |\n| --- | --- |\n| ${i} | ${i * 2} |\n\n`;
    parts.push(block);
    size += block.length;
  }
  return parts.join("").slice(0, bytes);
}

function median(values: number[]): number {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

async function main() {
  installDom();
  const { TarvelEditor } = await import("../src/editor");
  // eslint-disable-next-line @typescript-eslint/no-require-imports
  const { forceParsing } = require("@codemirror/language") as typeof import("@codemirror/language");
  const text = makeNote(1_000_000);
  const runs = Number(process.env.TARVEL_BENCH_RUNS ?? 5);
  const initTimes: number[] = [];
  const switchTimes: number[] = [];
  const deltaTimes: number[] = [];
  let deltaBytes = 0;
  for (let r = 0; r < runs; r++) {
    let ready: ((t: number) => void) | null = null;
    let lastChange = "";
    const parent = document.createElement("div");
    document.body.appendChild(parent);
    const editor = new TarvelEditor({
      parent,
      post: (name, body) => {
        if (name === "tarvelCMContentReady" && ready) ready(performance.now());
        if (name === "tarvelCMChange") lastChange = JSON.stringify(body);
        return undefined;
      },
    });
    const waitReady = () => new Promise<number>((resolve) => (ready = resolve));
    let start = performance.now();
    let done = waitReady();
    editor.init(text, { documentToken: `/vault/big-${r}.md`, livePreview: true, editable: true });
    editor.postContentReady(`/vault/big-${r}.md`);
    initTimes.push((await done) - start);

    start = performance.now();
    done = waitReady();
    editor.setContent(text.replace(/Section/g, "Part"), `/vault/other-${r}.md`, false);
    editor.postContentReady();
    switchTimes.push((await done) - start);

    // Typing once the whole note is parsed (as after scrolling to its end):
    // the worst case, since every change then parses the note again as far
    // as it can within CodeMirror's budget.
    forceParsing(editor.view!, editor.view!.state.doc.length, 60_000);
    for (let k = 0; k < 20; k++) {
      const pos = Math.floor(editor.view!.state.doc.length / 2) + k;
      const t0 = performance.now();
      editor.view!.dispatch({ changes: { from: pos, insert: "x" }, userEvent: "input.type" });
      deltaTimes.push(performance.now() - t0);
      deltaBytes = Buffer.byteLength(lastChange);
    }
    editor.view!.destroy();
    parent.remove();
  }
  const fmt = (n: number) => n.toFixed(1);
  console.log(`note size: ${text.length} UTF-16 units, runs: ${runs}`);
  console.log(`init -> tarvelCMContentReady: median ${fmt(median(initTimes))} ms (min ${fmt(Math.min(...initTimes))}, max ${fmt(Math.max(...initTimes))})`);
  console.log(`setContent -> tarvelCMContentReady: median ${fmt(median(switchTimes))} ms`);
  console.log(`one-character edit to tarvelCMChange posted: median ${fmt(median(deltaTimes))} ms, message ${deltaBytes} bytes`);
  process.exit(0);
}

void main();
