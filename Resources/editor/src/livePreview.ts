// Live preview: Markdown marks are hidden away from the cursor, headings,
// emphasis and links are styled, task boxes become checkboxes, images, math,
// tables and Mermaid blocks are drawn in place. The source shows again as soon
// as the selection touches a construct.
import { EditorState, Range, StateEffect, StateField, type Extension } from "@codemirror/state";
import { Decoration, type DecorationSet, EditorView, ViewPlugin, type ViewUpdate, WidgetType } from "@codemirror/view";
import { syntaxTree } from "@codemirror/language";
import type { SyntaxNode, Tree } from "@lezer/common";
import katex from "katex";
import { imageSource } from "./assets";

export interface PreviewEnvironment {
  remoteImages(): boolean;
  mermaid(): MermaidApi | undefined;
  onTaskToggle(view: EditorView, pos: number, checked: boolean): void;
  onFileDrag?(source: string, markdown: string, x: number, y: number): void;
  revealSyntax?(): boolean;
}

export interface MermaidApi {
  initialize(config: Record<string, unknown>): void;
  render(id: string, text: string): Promise<{ svg: string }>;
}

// Rebuilds the block decorations (the Mermaid library arrived, images allowed...).
export const refreshPreview = StateEffect.define<null>();

function selectionTouches(state: EditorState, from: number, to: number): boolean {
  for (const r of state.selection.ranges) {
    if (r.from <= to && r.to >= from) return true;
  }
  return false;
}

function selectionTouchesLines(state: EditorState, from: number, to: number): boolean {
  const a = state.doc.lineAt(from).from;
  const b = state.doc.lineAt(to).to;
  return selectionTouches(state, a, b);
}

const hidden = Decoration.replace({});

const IMAGE_EXTENSION = /\.(png|jpe?g|gif|webp|svg|bmp|tiff?|heic|avif)$/i;

class CheckboxWidget extends WidgetType {
  constructor(readonly checked: boolean, readonly pos: number, readonly env: PreviewEnvironment) {
    super();
  }
  eq(other: CheckboxWidget): boolean {
    return other.checked === this.checked && other.pos === this.pos;
  }
  toDOM(view: EditorView): HTMLElement {
    const box = document.createElement("input");
    box.type = "checkbox";
    box.className = "cm-tv-task";
    box.checked = this.checked;
    box.addEventListener("mousedown", (e) => e.preventDefault());
    box.addEventListener("click", (e) => {
      e.preventDefault();
      this.env.onTaskToggle(view, this.pos, !this.checked);
    });
    return box;
  }
  ignoreEvent(): boolean {
    return true;
  }
}

class ImageWidget extends WidgetType {
  constructor(
    readonly src: string,
    readonly alt: string,
    readonly source: string,
    readonly markdown: string,
    readonly env: PreviewEnvironment,
  ) {
    super();
  }
  eq(other: ImageWidget): boolean {
    return other.src === this.src && other.alt === this.alt && other.markdown === this.markdown;
  }
  toDOM(): HTMLElement {
    const wrap = document.createElement("span");
    wrap.className = "cm-tv-image";
    const img = document.createElement("img");
    img.src = this.src;
    img.alt = this.alt;
    img.loading = "lazy";
    // A vault image dragged out goes to the host as a file; the page's own
    // drag of the image URL would mean nothing outside.
    if (!/^https?:/i.test(this.src) && this.env.onFileDrag) {
      img.draggable = true;
      img.addEventListener("dragstart", (e) => {
        e.preventDefault();
        this.env.onFileDrag?.(this.source, this.markdown, e.clientX, e.clientY);
      });
    }
    wrap.appendChild(img);
    return wrap;
  }
}

class MathWidget extends WidgetType {
  constructor(readonly tex: string, readonly display: boolean) {
    super();
  }
  eq(other: MathWidget): boolean {
    return other.tex === this.tex && other.display === this.display;
  }
  toDOM(): HTMLElement {
    const el = document.createElement(this.display ? "div" : "span");
    el.className = this.display ? "cm-tv-math-block" : "cm-tv-math";
    try {
      katex.render(this.tex, el, { displayMode: this.display, throwOnError: false, trust: false, strict: "ignore" });
    } catch {
      el.textContent = this.tex;
    }
    return el;
  }
}

let mermaidCounter = 0;

class MermaidWidget extends WidgetType {
  // Drawn again once the library arrives.
  readonly ready: boolean;
  constructor(readonly source: string, readonly env: PreviewEnvironment) {
    super();
    this.ready = !!env.mermaid();
  }
  eq(other: MermaidWidget): boolean {
    return other.source === this.source && other.ready === this.ready;
  }
  toDOM(): HTMLElement {
    const el = document.createElement("div");
    el.className = "cm-tv-mermaid";
    const api = this.env.mermaid();
    if (!api) {
      const pre = document.createElement("pre");
      pre.textContent = this.source;
      el.appendChild(pre);
      return el;
    }
    el.textContent = "…";
    const id = `tarvel-mermaid-${++mermaidCounter}`;
    api
      .render(id, this.source)
      .then(({ svg }) => {
        el.innerHTML = svg;
      })
      .catch((err: unknown) => {
        el.textContent = "";
        const pre = document.createElement("pre");
        pre.className = "cm-tv-mermaid-error";
        pre.textContent = String(err instanceof Error ? err.message : err);
        el.appendChild(pre);
      });
    return el;
  }
  get estimatedHeight(): number {
    return 200;
  }
}

// Parses a GFM table's source into rows of cell texts.
export function parseTable(source: string): string[][] {
  const rows: string[][] = [];
  for (const line of source.split("\n")) {
    let l = line.trim();
    if (!l) continue;
    if (l.startsWith("|")) l = l.slice(1);
    if (l.endsWith("|") && !l.endsWith("\\|")) l = l.slice(0, -1);
    const cells: string[] = [];
    let cur = "";
    for (let i = 0; i < l.length; i++) {
      const ch = l[i];
      if (ch === "\\" && l[i + 1] === "|") {
        cur += "|";
        i++;
      } else if (ch === "|") {
        cells.push(cur.trim());
        cur = "";
      } else cur += ch;
    }
    cells.push(cur.trim());
    rows.push(cells);
  }
  // The second row is the delimiter row.
  if (rows.length >= 2 && rows[1].every((c) => /^:?-+:?$/.test(c))) rows.splice(1, 1);
  return rows;
}

class TableWidget extends WidgetType {
  constructor(readonly source: string) {
    super();
  }
  eq(other: TableWidget): boolean {
    return other.source === this.source;
  }
  toDOM(): HTMLElement {
    const table = document.createElement("table");
    table.className = "cm-tv-table";
    const rows = parseTable(this.source);
    rows.forEach((cells, i) => {
      const tr = document.createElement("tr");
      for (const cell of cells) {
        const td = document.createElement(i === 0 ? "th" : "td");
        td.textContent = cell;
        tr.appendChild(td);
      }
      (i === 0 ? (table.createTHead()) : (table.tBodies[0] ?? table.createTBody())).appendChild(tr);
    });
    return table;
  }
  ignoreEvent(): boolean {
    return false;
  }
}

interface BlockItem {
  from: number;
  to: number;
  kind: "table" | "math" | "mermaid";
  source: string;
}

const CONTAINERS = new Set(["Document", "Blockquote", "BulletList", "OrderedList", "ListItem"]);

export function collectBlocks(state: EditorState, from = 0, to = state.doc.length, tree: Tree = syntaxTree(state)): BlockItem[] {
  const items: BlockItem[] = [];
  const doc = state.doc;
  tree.iterate({
    from,
    to,
    enter: (node) => {
      if (node.name === "Table") {
        items.push({ from: node.from, to: node.to, kind: "table", source: doc.sliceString(node.from, node.to) });
        return false;
      }
      if (node.name === "FencedCode") {
        const info = node.node.getChild("CodeInfo");
        if (info && doc.sliceString(info.from, info.to).trim().toLowerCase() === "mermaid") {
          const text = node.node.getChild("CodeText");
          items.push({ from: node.from, to: node.to, kind: "mermaid", source: text ? doc.sliceString(text.from, text.to) : "" });
        }
        return false;
      }
      if (node.name === "Paragraph") {
        if (doc.sliceString(node.from, node.from + 2) === "$$") {
          const m = /^\$\$([\s\S]+?)\$\$\s*$/.exec(doc.sliceString(node.from, node.to));
          if (m) items.push({ from: node.from, to: node.to, kind: "math", source: m[1].trim() });
        }
        return false;
      }
      // Only blocks and the containers that hold blocks are visited; large
      // trees group their children in anonymous nodes, so go through those.
      return node.type.isAnonymous || CONTAINERS.has(node.name) ? undefined : false;
    },
  });
  return items;
}

export function blockDecorations(state: EditorState, items: BlockItem[], env: PreviewEnvironment): DecorationSet {
  const ranges: Range<Decoration>[] = [];
  for (const item of items) {
    if (selectionTouchesLines(state, item.from, item.to)) continue;
    const line = state.doc.lineAt(item.from);
    const end = state.doc.lineAt(item.to);
    if (line.from !== item.from || end.to !== item.to) continue;
    let widget: WidgetType;
    if (item.kind === "table") widget = new TableWidget(item.source);
    else if (item.kind === "math") widget = new MathWidget(item.source, true);
    else widget = new MermaidWidget(item.source, env);
    ranges.push(Decoration.replace({ widget, block: true }).range(item.from, item.to));
  }
  return Decoration.set(ranges, true);
}

// Blocks are drawn in a window around the visible part of the document, so a
// keystroke in a long note costs the window, not the whole note. Blocks far
// off screen stay text until the window reaches them.
const WINDOW_MARGIN = 15_000;

const setBlockWindow = StateEffect.define<{ from: number; to: number }>();

interface BlockState {
  window: { from: number; to: number };
  items: BlockItem[];
  // Which blocks the selection touches (drawn as source), as a key.
  touched: string;
  decorations: DecorationSet;
}

function touchedKey(state: EditorState, items: BlockItem[]): string {
  let key = "";
  for (const item of items) if (selectionTouchesLines(state, item.from, item.to)) key += `${item.from},`;
  return key;
}

function build(state: EditorState, window: { from: number; to: number }, env: PreviewEnvironment): BlockState {
  const len = state.doc.length;
  const w = { from: Math.max(0, Math.min(window.from, len)), to: Math.max(0, Math.min(window.to, len)) };
  const items = collectBlocks(state, w.from, w.to);
  return { window: w, items, touched: touchedKey(state, items), decorations: blockDecorations(state, items, env) };
}

function blockField(env: PreviewEnvironment) {
  const field = StateField.define<BlockState>({
    create(state) {
      const head = state.selection.main.head;
      return build(state, { from: head - WINDOW_MARGIN, to: head + WINDOW_MARGIN }, env);
    },
    update(value, tr) {
      let window = value.window;
      let moved = false;
      for (const e of tr.effects) {
        if (e.is(setBlockWindow)) {
          window = e.value;
          moved = true;
        }
      }
      if (tr.docChanged) window = { from: tr.changes.mapPos(window.from, -1), to: tr.changes.mapPos(window.to, 1) };
      // A selection that jumps out of the window takes it along at once.
      const head = tr.state.selection.main.head;
      if (tr.selection && (head < window.from || head > window.to)) {
        window = { from: head - WINDOW_MARGIN, to: head + WINDOW_MARGIN };
        moved = true;
      }
      const treeMoved = syntaxTree(tr.startState) !== syntaxTree(tr.state);
      const refresh = tr.effects.some((e) => e.is(refreshPreview));
      if (moved || tr.docChanged || treeMoved || refresh) return build(tr.state, window, env);
      // A caret move only matters when it enters or leaves a block.
      if (tr.selection) {
        const touched = touchedKey(tr.state, value.items);
        if (touched !== value.touched) return { ...value, touched, decorations: blockDecorations(tr.state, value.items, env) };
      }
      return value;
    },
    provide: (f) => EditorView.decorations.from(f, (v) => v.decorations),
  });
  // Moves the window along with the viewport, outside the update cycle.
  const follower = ViewPlugin.fromClass(
    class {
      scheduled = false;
      dead = false;
      constructor(view: EditorView) {
        this.check(view);
      }
      update(u: ViewUpdate) {
        if (u.viewportChanged || u.docChanged) this.check(u.view);
      }
      check(view: EditorView) {
        const { from, to } = view.viewport;
        const w = view.state.field(field).window;
        const len = view.state.doc.length;
        const inner = WINDOW_MARGIN / 3;
        const covered = (w.from <= Math.max(0, from - inner) || w.from === 0) && (w.to >= Math.min(len, to + inner) || w.to >= len);
        if (covered || this.scheduled) return;
        this.scheduled = true;
        setTimeout(() => {
          this.scheduled = false;
          if (this.dead) return;
          const vp = view.viewport;
          view.dispatch({ effects: setBlockWindow.of({ from: vp.from - WINDOW_MARGIN, to: vp.to + WINDOW_MARGIN }) });
        }, 0);
      }
      destroy() {
        this.dead = true;
      }
    },
  );
  return [field, follower];
}

const headingLine = [1, 2, 3, 4, 5, 6].map((n) => Decoration.line({ class: `cm-tv-h cm-tv-h${n}` }));
const marks: Record<string, Decoration> = {
  Emphasis: Decoration.mark({ class: "cm-tv-em" }),
  StrongEmphasis: Decoration.mark({ class: "cm-tv-strong" }),
  Strikethrough: Decoration.mark({ class: "cm-tv-strike" }),
  InlineCode: Decoration.mark({ class: "cm-tv-code" }),
  Link: Decoration.mark({ class: "cm-tv-link" }),
  URL: Decoration.mark({ class: "cm-tv-url" }),
  Blockquote: Decoration.mark({ class: "cm-tv-quote" }),
};
const taskDoneLine = Decoration.line({ class: "cm-tv-task-done" });
const wikiMark = Decoration.mark({ class: "cm-tv-link cm-tv-wikilink" });
const tagMark = Decoration.mark({ class: "cm-tv-tag" });

function linkTarget(state: EditorState, node: SyntaxNode): string | null {
  const url = node.getChild("URL");
  return url ? state.doc.sliceString(url.from, url.to) : null;
}

// The code-free spans of a line range, so that math, wiki links and tags are
// not found inside code.
function isInCode(state: EditorState, pos: number): boolean {
  let n: SyntaxNode | null = syntaxTree(state).resolveInner(pos, 1);
  for (; n; n = n.parent) {
    if (n.name === "InlineCode" || n.name === "FencedCode" || n.name === "CodeBlock" || n.name === "CodeText") return true;
  }
  return false;
}

function inlineDecorations(view: EditorView, env: PreviewEnvironment): DecorationSet {
  const { state } = view;
  const ranges: Range<Decoration>[] = [];
  // An editor without focus shows no cursor, so nothing is revealed for it.
  const focused = view.hasFocus;
  const touches = (st: EditorState, from: number, to: number) => focused && selectionTouches(st, from, to);
  const lineTouches = (st: EditorState, from: number, to: number) => focused && selectionTouchesLines(st, from, to);
  const doc = state.doc;
  // A view plugin may not replace a line break; such constructs stay as source.
  const sameLine = (from: number, to: number) => doc.lineAt(from).number === doc.lineAt(to).number;
  // With the syntax revealed, marks stay visible and only get their styles.
  const reveal = env.revealSyntax?.() ?? false;
  const hide = (from: number, to: number) => {
    if (!reveal && to > from) ranges.push(hidden.range(from, to));
  };
  for (const { from, to } of view.visibleRanges) {
    syntaxTree(state).iterate({
      from,
      to,
      enter: (node) => {
        const name = node.name;
        const m = /^ATXHeading(\d)$/.exec(name) ?? /^SetextHeading(\d)$/.exec(name);
        if (m) {
          ranges.push(headingLine[Number(m[1]) - 1].range(doc.lineAt(node.from).from));
          if (name.startsWith("ATX") && !lineTouches(state, node.from, node.to)) {
            const mark = node.node.getChild("HeaderMark");
            if (mark && mark.from === node.from) {
              const after = Math.min(mark.to + 1, node.to);
              hide(mark.from, doc.sliceString(mark.to, after) === " " ? after : mark.to);
            }
          }
          return;
        }
        if (name === "Image") {
          const target = linkTarget(state, node.node);
          const src = target ? imageSource(target, env.remoteImages()) : null;
          const altNode = doc.sliceString(node.from, node.to).match(/^!\[([^\]]*)\]/);
          if (src && !touches(state, node.from, node.to) && sameLine(node.from, node.to)) {
            const md = doc.sliceString(node.from, node.to);
            ranges.push(Decoration.replace({ widget: new ImageWidget(src, altNode ? altNode[1] : "", target!, md, env) }).range(node.from, node.to));
          }
          return false;
        }
        if (name === "Link") {
          ranges.push(marks.Link.range(node.from, node.to));
          if (!touches(state, node.from, node.to)) {
            // Hide "[" and everything from "]" on: the target, title or label.
            const linkMarks = node.node.getChildren("LinkMark");
            if (linkMarks.length >= 2 && linkMarks[0].from === node.from && sameLine(linkMarks[1].from, node.to)) {
              hide(linkMarks[0].from, linkMarks[0].to);
              hide(linkMarks[1].from, node.to);
            }
          }
          return false;
        }
        if (name === "TaskMarker") {
          const checked = /x/i.test(doc.sliceString(node.from, node.to));
          if (checked) ranges.push(taskDoneLine.range(doc.lineAt(node.from).from));
          if (!touches(state, node.from, node.to)) {
            ranges.push(Decoration.replace({ widget: new CheckboxWidget(checked, node.from, env) }).range(node.from, node.to));
          }
          return;
        }
        if (name in marks && name !== "Link") {
          if (node.to > node.from) ranges.push(marks[name].range(node.from, node.to));
          if ((name === "Emphasis" || name === "StrongEmphasis" || name === "Strikethrough" || name === "InlineCode") && !touches(state, node.from, node.to)) {
            const markName = name === "InlineCode" ? "CodeMark" : name === "Strikethrough" ? "StrikethroughMark" : "EmphasisMark";
            for (const child of node.node.getChildren(markName)) hide(child.from, child.to);
          }
          return;
        }
        return;
      },
    });
    // Inline math, wiki links and tags, which the Markdown grammar leaves as text.
    const text = doc.sliceString(from, to);
    const re = /(\$\$[^$\n]+?\$\$|\$[^$\s](?:[^$\n]*?[^$\s\\])?\$)|(\[\[[^\[\]\n]+\]\])|(?:^|[\s(])(#[\p{L}\p{N}_\/-]*\p{L}[\p{L}\p{N}_\/-]*)/gu;
    let mm: RegExpExecArray | null;
    while ((mm = re.exec(text))) {
      if (mm[1]) {
        const a = from + mm.index;
        const b = a + mm[1].length;
        if (isInCode(state, a) || touches(state, a, b)) continue;
        const display = mm[1].startsWith("$$");
        const tex = mm[1].slice(display ? 2 : 1, display ? -2 : -1);
        ranges.push(Decoration.replace({ widget: new MathWidget(tex, false) }).range(a, b));
      } else if (mm[2]) {
        const a = from + mm.index;
        const b = a + mm[2].length;
        if (isInCode(state, a)) continue;
        // "![[picture.png]]" embeds an image from the vault.
        const embedTarget = mm[2].slice(2, -2).split("|")[0].trim();
        if (a > 0 && doc.sliceString(a - 1, a) === "!" && IMAGE_EXTENSION.test(embedTarget)) {
          const src = imageSource(embedTarget, env.remoteImages());
          if (src && !touches(state, a - 1, b)) {
            ranges.push(Decoration.replace({ widget: new ImageWidget(src, embedTarget, embedTarget, "!" + mm[2], env) }).range(a - 1, b));
          }
          continue;
        }
        ranges.push(wikiMark.range(a, b));
        if (!touches(state, a, b)) {
          const inner = mm[2].slice(2, -2);
          const bar = inner.indexOf("|");
          hide(a, a + 2 + (bar >= 0 ? bar + 1 : 0));
          hide(b - 2, b);
        }
      } else if (mm[3]) {
        const b = from + mm.index + mm[0].length;
        const a = b - mm[3].length;
        if (isInCode(state, a)) continue;
        // A heading's "#" is followed by a space, so it never matches here.
        ranges.push(tagMark.range(a, b));
      }
    }
  }
  return Decoration.set(ranges, true);
}

export function livePreview(env: PreviewEnvironment): Extension {
  const plugin = ViewPlugin.fromClass(
    class {
      decorations: DecorationSet;
      constructor(view: EditorView) {
        this.decorations = inlineDecorations(view, env);
      }
      update(u: ViewUpdate) {
        if (
          u.docChanged ||
          u.viewportChanged ||
          u.selectionSet ||
          u.focusChanged ||
          syntaxTree(u.startState) !== syntaxTree(u.state) ||
          u.transactions.some((t) => t.effects.some((e) => e.is(refreshPreview)))
        ) {
          this.decorations = inlineDecorations(u.view, env);
        }
      }
    },
    { decorations: (v) => v.decorations },
  );
  return [plugin, blockField(env)];
}

// Positions of the links, wiki links and tags under a point, for click handling.
export function linkAt(state: EditorState, pos: number): { kind: "link" | "wiki" | "tag"; target: string } | null {
  let n: SyntaxNode | null = syntaxTree(state).resolveInner(pos, 1);
  for (; n; n = n.parent) {
    if (n.name === "Link" || n.name === "Autolink" || n.name === "URL") {
      const host = n.name === "URL" && n.parent?.name === "Link" ? n.parent : n;
      const url = host.name === "URL" ? host : host.getChild("URL");
      if (url) return { kind: "link", target: state.doc.sliceString(url.from, url.to).replace(/^<|>$/g, "") };
    }
  }
  const line = state.doc.lineAt(pos);
  const text = line.text;
  const off = pos - line.from;
  for (const m of text.matchAll(/\[\[([^\[\]\n]+)\]\]/g)) {
    const a = m.index ?? 0;
    if (off >= a && off <= a + m[0].length) {
      const inner = m[1];
      const bar = inner.indexOf("|");
      return { kind: "wiki", target: bar >= 0 ? inner.slice(0, bar) : inner };
    }
  }
  for (const m of text.matchAll(/(?:^|[\s(])(#[\p{L}\p{N}_\/-]*\p{L}[\p{L}\p{N}_\/-]*)/gu)) {
    const b = (m.index ?? 0) + m[0].length;
    const a = b - m[1].length;
    if (off >= a && off <= b) return { kind: "tag", target: m[1].slice(1) };
  }
  return null;
}

