// window.TarvelCM: the editor the host drives. It owns one CodeMirror view,
// numbers the change sets it posts after each content load and answers the
// host's calls in the forms the host expects.
import { Annotation, Compartment, EditorSelection, EditorState, type Extension, type Range, StateEffect, StateField, Transaction } from "@codemirror/state";
import { Decoration, type DecorationSet, EditorView, ViewPlugin, type ViewUpdate, drawSelection, keymap, dropCursor } from "@codemirror/view";
import { defaultKeymap, deleteLine, history, historyKeymap, indentWithTab } from "@codemirror/commands";
import { markdown, markdownLanguage, markdownKeymap } from "@codemirror/lang-markdown";
import { syntaxHighlighting, defaultHighlightStyle, indentOnInput, bracketMatching } from "@codemirror/language";
import { closeBrackets, closeBracketsKeymap, completionKeymap } from "@codemirror/autocomplete";
import { ChangeNumbering } from "./changeSync";
import { minimalReplacement } from "./textDiff";
import { LineEndingMap, lineEndingStyle, normalizeLineEndings } from "./lineEndings";
import { livePreview, linkAt, refreshPreview, type MermaidApi } from "./livePreview";
import { findField, findHighlighting, findNext, findPrevious, findStatus, makeQuery, replaceAll, replaceNext, setFind, type FindOptions } from "./find";
import { classifyLink } from "./assets";
import { applyFormat as applyFormatCommand } from "./format";
import { formatStateAt } from "./formatState";
import { editorTheme, markdownHighlight } from "./styles";
import { noteAndTagCompletion } from "./completion";
import { smartTypography } from "./typography";

export type PostFn = (name: string, body: unknown) => Promise<unknown> | undefined | void;

export interface EditorDeps {
  post: PostFn;
  parent: HTMLElement;
  fetchText?: (url: string) => Promise<string>;
  now?: () => number;
  requestFrame?: (fn: () => void) => void;
  loadScript?: (source: string) => void;
  mermaid?: () => MermaidApi | undefined;
}

export interface InitOptions {
  resolvedTheme?: Record<string, unknown> | null;
  dark?: boolean;
  livePreview?: boolean;
  editable?: boolean;
  splitPreview?: boolean;
  autofocus?: boolean;
  initialSelection?: { anchor: number; head: number } | null;
  documentToken?: string;
  richTableAuthoritativeCommits?: boolean;
  richBlockRail?: boolean;
  focusMode?: FocusMode | null;
  paperStyle?: string;
  contentColor?: string;
  surfaceColor?: string;
  lineColor?: string;
  displayFontFamily?: string;
  fontSize?: number;
  fontFamily?: string;
  typeSettings?: TypeSettings | null;
  lineHeight?: number;
  smartTypography?: boolean;
  listNestingGuides?: boolean;
  revealInlineSyntax?: boolean;
  presentationSettings?: PresentationSettings | null;
  inlineTitle?: { text: string; editable: boolean } | null;
  remoteImages?: boolean;
  // Texts and offsets exchanged with the host keep the note's own line
  // breaks; without it they count every break as one "\n".
  preserveLineEndings?: boolean;
}

export interface TypeSettings {
  letterSpacing?: number;
  paragraphSpacing?: number;
  lineWidth?: number;
  lineCharacters?: number;
}

export interface PresentationSettings {
  codeWrapping?: boolean;
  headingScale?: string;
  tableDensity?: string;
  tableStriping?: boolean;
  calloutIntensity?: string;
  mediaChrome?: string;
  linkTreatment?: string;
  completedTaskTreatment?: string;
}

export interface FocusMode {
  enabled?: boolean;
  scope?: string;
  scrolling?: string;
  width?: unknown;
}

// Changes the host made; never posted back as edits.
const fromHost = Annotation.define<boolean>();

const restoredMark = Decoration.mark({ class: "cm-tv-restored" });
const setRestored = StateEffect.define<{ from: number; to: number }[]>();
const restoredField = StateField.define<DecorationSet>({
  create: () => Decoration.none,
  update(value, tr) {
    value = value.map(tr.changes);
    for (const e of tr.effects) {
      if (e.is(setRestored)) {
        const len = tr.state.doc.length;
        value = Decoration.set(
          e.value
            .map((r) => ({ from: Math.max(0, Math.min(r.from, len)), to: Math.max(0, Math.min(r.to, len)) }))
            .filter((r) => r.to > r.from)
            .map((r) => restoredMark.range(r.from, r.to)),
          true,
        );
      }
    }
    return value;
  },
  provide: (f) => EditorView.decorations.from(f),
});

const dimLine = Decoration.line({ class: "cm-tv-dim" });

function focusDecorations(view: EditorView, mode: FocusMode | null): DecorationSet {
  if (!mode?.enabled || !view.hasFocus) return Decoration.none;
  const { doc } = view.state;
  const head = view.state.selection.main.head;
  let first = doc.lineAt(head).number;
  let last = first;
  if (mode.scope !== "line" && mode.scope !== "sentence") {
    while (first > 1 && doc.line(first - 1).text.trim() !== "") first--;
    while (last < doc.lines && doc.line(last + 1).text.trim() !== "") last++;
  }
  const ranges: Range<Decoration>[] = [];
  for (const { from, to } of view.visibleRanges) {
    for (let pos = from; pos <= to; ) {
      const line = doc.lineAt(pos);
      if (line.number < first || line.number > last) ranges.push(dimLine.range(line.from));
      pos = line.to + 1;
    }
  }
  return Decoration.set(ranges, true);
}

function clampSelection(sel: { anchor: number; head: number } | null | undefined, length: number): EditorSelection | undefined {
  if (!sel || typeof sel.anchor !== "number" || typeof sel.head !== "number") return undefined;
  const clamp = (n: number) => Math.max(0, Math.min(Math.trunc(n), length));
  return EditorSelection.single(clamp(sel.anchor), clamp(sel.head));
}

function newRequestId(): string {
  const c = (globalThis as { crypto?: { randomUUID?: () => string } }).crypto;
  if (c?.randomUUID) return c.randomUUID().toUpperCase();
  return `REQ-${Date.now().toString(16)}-${Math.floor(Math.random() * 1e9).toString(16)}`;
}

function xhrText(url: string, earlier: unknown): Promise<string> {
  return new Promise((resolve, reject) => {
    if (typeof XMLHttpRequest === "undefined") {
      reject(earlier instanceof Error ? earlier : new Error(String(earlier)));
      return;
    }
    const xhr = new XMLHttpRequest();
    xhr.open("GET", url);
    xhr.onload = () => (xhr.status === 0 || (xhr.status >= 200 && xhr.status < 300) ? resolve(xhr.responseText) : reject(new Error(`document fetch failed: ${xhr.status}`)));
    xhr.onerror = () => reject(new Error("document fetch failed"));
    xhr.send();
  });
}

function bytesToBase64(bytes: Uint8Array): string {
  let binary = "";
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk) binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  return btoa(binary);
}

export class TarvelEditor {
  view: EditorView | null = null;
  readonly numbering = new ChangeNumbering();
  private options: InitOptions = {};
  private readonly editableConf = new Compartment();
  private readonly previewConf = new Compartment();
  private readonly wrapConf = new Compartment();
  private focusMode: FocusMode | null = null;
  private remoteImages = false;
  private livePreviewOn = true;
  private readOnly = false;
  private splitPreview = false;
  private syncScroll = false;
  private suppressScrollPost = false;
  private scrollTimer: ReturnType<typeof setTimeout> | null = null;
  private selectionTimer: ReturnType<typeof setTimeout> | null = null;
  private lastLoadTiming: Record<string, unknown> | null = null;
  private pendingMenu: { menuID: string; token: string; actions: Map<string, () => void> } | null = null;
  private menuCounter = 0;
  private loadCount = 0;
  private readonly pendingPlaces = new Map<string, number>();
  private preserveEndings = false;
  private endings = new LineEndingMap();
  // After loading a text whose breaks are not all "\n", the next change goes
  // to the host as the whole text: the host's copy then holds the text in the
  // form the page sends, whether or not the host normalised it on the push.
  private wholeTextPending = false;
  private titleEl: HTMLElement | null = null;
  private hostEl: HTMLElement | null = null;
  private mermaidApi: MermaidApi | undefined;
  readonly settings: Record<string, unknown> = {};

  constructor(private readonly deps: EditorDeps) {}

  private post(name: string, body: unknown): Promise<unknown> | undefined {
    try {
      const r = this.deps.post(name, body);
      return r instanceof Promise ? r : undefined;
    } catch {
      return undefined;
    }
  }

  private now(): number {
    return this.deps.now ? this.deps.now() : typeof performance !== "undefined" ? performance.now() : Date.now();
  }

  get documentToken(): string {
    return this.numbering.documentToken;
  }

  // ---- building the editor -------------------------------------------------

  private extensions(): Extension[] {
    const env = {
      remoteImages: () => this.remoteImages,
      mermaid: () => this.mermaid(),
      onTaskToggle: (view: EditorView, pos: number, checked: boolean) => this.toggleTaskFromUI(view, pos, checked),
      onFileDrag: (source: string, markdownText: string, x: number, y: number) => this.beginFileDrag(source, markdownText, x, y),
      revealSyntax: () => this.settings.revealInlineSyntax === true,
    };
    return [
      history(),
      drawSelection(),
      dropCursor(),
      indentOnInput(),
      bracketMatching(),
      closeBrackets(),
      markdown({ base: markdownLanguage, addKeymap: true }),
      editorTheme,
      syntaxHighlighting(markdownHighlight),
      syntaxHighlighting(defaultHighlightStyle, { fallback: true }),
      this.wrapConf.of(EditorView.lineWrapping),
      this.previewConf.of(this.livePreviewOn ? livePreview(env) : []),
      this.editableConf.of(this.editableExtensions()),
      findHighlighting(),
      noteAndTagCompletion((name, body) => this.post(name, body)),
      smartTypography(() => this.settings.smartTypography === true),
      restoredField,
      this.focusPlugin(),
      keymap.of([
        { key: "Mod-f", run: () => (this.openFind(), true) },
        { key: "Mod-b", run: () => this.applyFormat("bold") },
        { key: "Mod-i", run: () => this.applyFormat("italic") },
        { key: "Mod-k", run: () => this.applyFormat("link") },
        ...closeBracketsKeymap,
        ...completionKeymap,
        ...markdownKeymap,
        ...historyKeymap,
        indentWithTab,
        ...defaultKeymap,
      ]),
      EditorView.updateListener.of((u) => this.onUpdate(u)),
      EditorView.exceptionSink.of((e: unknown) => this.post("tarvelCMError", { message: String(e instanceof Error ? e.stack || e.message : e) })),
      EditorView.domEventHandlers({
        mousedown: (e, view) => this.onMouseDown(e, view),
        contextmenu: (e, view) => this.onContextMenu(e, view),
        paste: (e, view) => this.onPaste(e, view),
        drop: (e, view) => this.onDrop(e, view),
        scroll: () => this.onScroll(),
        focus: () => void this.post("tarvelCMFocusChanged", { documentToken: this.documentToken, focused: true }),
        blur: () => void this.post("tarvelCMFocusChanged", { documentToken: this.documentToken, focused: false }),
      }),
    ];
  }

  private editableExtensions(): Extension {
    const editable = !this.readOnly && !this.splitPreview;
    return [EditorState.readOnly.of(!editable), EditorView.editable.of(editable)];
  }

  private focusPlugin(): Extension {
    const self = this;
    return ViewPlugin.fromClass(
      class {
        decorations: DecorationSet;
        constructor(view: EditorView) {
          this.decorations = focusDecorations(view, self.focusMode);
        }
        update(u: ViewUpdate) {
          this.decorations = focusDecorations(u.view, self.focusMode);
        }
      },
      { decorations: (v) => v.decorations },
    );
  }

  private createState(text: string, selection?: EditorSelection): EditorState {
    return EditorState.create({ doc: text, selection, extensions: this.extensions() });
  }

  // ---- content ---------------------------------------------------------------

  init(text: string, options?: InitOptions | null): void {
    const start = this.now();
    this.options = options ?? {};
    const o = this.options;
    this.livePreviewOn = o.livePreview !== false;
    this.readOnly = o.editable === false;
    this.splitPreview = !!o.splitPreview;
    this.remoteImages = !!o.remoteImages;
    this.focusMode = o.focusMode ?? null;
    this.applyAppearance(o);
    const doc = String(text ?? "");
    this.preserveEndings = o.preserveLineEndings === true;
    this.takeLineEndings(doc);
    const state = this.createState(doc);
    const given = o.initialSelection;
    const selection = clampSelection(
      given && typeof given.anchor === "number" && typeof given.head === "number"
        ? { anchor: this.endings.toPos(state.doc, given.anchor), head: this.endings.toPos(state.doc, given.head) }
        : given,
      state.doc.length,
    );
    const finalState = selection ? state.update({ selection }).state : state;
    if (!this.view) {
      this.ensureLayout();
      this.view = new EditorView({ state: finalState, parent: this.hostEl! });
    } else {
      this.view.setState(finalState);
    }
    this.numbering.reset(String(o.documentToken ?? ""));
    this.loadCount++;
    if (o.inlineTitle) this.setInlineTitle(o.inlineTitle.text, o.inlineTitle.editable);
    if (selection) this.view.dispatch({ effects: EditorView.scrollIntoView(selection.main.head, { y: "center" }) });
    if (o.autofocus && !this.readOnly) this.view.focus();
    this.recordTiming("init", start, doc.length);
  }

  setContent(doc: string, documentToken: string, autofocus?: boolean): void {
    const start = this.now();
    const text = String(doc ?? "");
    if (!this.view) {
      this.init(text, { ...this.options, documentToken, autofocus });
      return;
    }
    // A new document: fresh undo history and selection.
    this.takeLineEndings(text);
    this.view.setState(this.createState(text));
    this.numbering.reset(String(documentToken ?? ""));
    this.loadCount++;
    // Back to the top without reporting it: the host restores its own anchor.
    this.suppressScrollPost = true;
    this.view.scrollDOM.scrollTop = 0;
    setTimeout(() => (this.suppressScrollPost = false), 120);
    if (autofocus && !this.readOnly) this.view.focus();
    this.recordTiming("setContent", start, text.length);
  }

  // The same document changed outside the page: take the new text in place,
  // keeping selection, scroll and undo history.
  syncContent(doc: string, documentToken: string, _mode?: string): void {
    const text = String(doc ?? "");
    if (!this.view) {
      this.init(text, { ...this.options, documentToken });
      return;
    }
    this.takeLineEndings(text);
    const change = minimalReplacement(this.view.state.doc.toString(), normalizeLineEndings(text));
    if (change) {
      this.view.dispatch({ changes: change, annotations: [fromHost.of(true), Transaction.addToHistory.of(false)] });
    }
    this.numbering.reset(String(documentToken ?? ""));
    this.loadCount++;
  }

  async setContentFromURL(documentURL: string, documentToken: string, autofocus?: boolean): Promise<void> {
    const fetchText =
      this.deps.fetchText ??
      (async (url: string) => {
        let response: Response;
        try {
          response = await fetch(url);
        } catch (fetchError) {
          // Some custom schemes allow XMLHttpRequest but not fetch.
          return xhrText(url, fetchError);
        }
        if (!response.ok) throw new Error(`document fetch failed: ${response.status}`);
        return response.text();
      });
    const text = await fetchText(String(documentURL));
    this.setContent(text, documentToken, autofocus);
  }

  getContent(): string {
    return this.view ? this.endings.text(this.view.state.doc) : "";
  }

  // The note's line breaks for the text just loaded.
  private takeLineEndings(text: string): void {
    if (!this.preserveEndings) {
      this.endings = new LineEndingMap();
      this.wholeTextPending = false;
      return;
    }
    const style = lineEndingStyle(text);
    this.endings = new LineEndingMap(style.separator);
    this.wholeTextPending = !style.uniform || style.separator !== "\n";
  }

  // Offsets the host sends and receives, in the note's form.
  private toOffset(pos: number): number {
    return this.view ? this.endings.toOffset(this.view.state.doc, pos) : pos;
  }

  private toPos(offset: number): number {
    return this.view ? this.endings.toPos(this.view.state.doc, offset) : offset;
  }

  private textOf(from: number, to: number): string {
    return this.view ? this.endings.text(this.view.state.doc, from, to) : "";
  }

  // Tables are edited as text, so nothing waits outside the document.
  flushPendingTableEdits(): void {}

  requestFullCheckpoint(): void {
    // The host's copy takes this text as it is: the next change can be a delta.
    this.wholeTextPending = false;
    this.post("tarvelCMChange", this.numbering.checkpoint(this.getContent()));
  }

  // The content-ready script: after the next frame, report the document token.
  postContentReady(documentToken?: string): void {
    const token = typeof documentToken === "string" ? documentToken : this.documentToken;
    const frame = this.deps.requestFrame ?? ((fn: () => void) => (typeof requestAnimationFrame === "function" ? requestAnimationFrame(fn) : setTimeout(fn, 0)));
    frame(() => {
      this.post("tarvelCMContentReady", { documentToken: token, loadTiming: this.debugLastLoadTiming() });
    });
  }

  debugLastLoadTiming(): Record<string, unknown> | null {
    return this.lastLoadTiming;
  }

  private recordTiming(kind: string, start: number, length: number): void {
    this.lastLoadTiming = { kind, ms: Math.round((this.now() - start) * 10) / 10, utf16Length: length };
  }

  private onUpdate(u: ViewUpdate): void {
    for (const tr of u.transactions) {
      this.postTransaction(tr);
      // Places waiting for a saved file move with the edits made meanwhile.
      if (tr.docChanged) for (const [id, pos] of this.pendingPlaces) this.pendingPlaces.set(id, tr.changes.mapPos(pos));
    }
    if (u.selectionSet || u.docChanged) this.scheduleSelectionPost(u.transactions.some((t) => t.isUserEvent("select") || t.isUserEvent("input")));
  }

  private postTransaction(tr: Transaction): void {
    if (!tr.docChanged || tr.annotation(fromHost)) return;
    if (this.wholeTextPending) {
      this.wholeTextPending = false;
      this.post("tarvelCMChange", this.numbering.wholeText(this.endings.text(tr.state.doc)));
      return;
    }
    const message = this.numbering.delta(tr.changes, tr.startState.doc, this.endings);
    if (message) this.post("tarvelCMChange", message);
  }

  private scheduleSelectionPost(userInitiated: boolean): void {
    if (this.selectionTimer !== null) clearTimeout(this.selectionTimer);
    this.selectionTimer = setTimeout(() => {
      this.selectionTimer = null;
      const view = this.view;
      if (!view) return;
      const sel = view.state.selection.main;
      this.post("tarvelCMSelectionChanged", {
        documentToken: this.documentToken,
        from: this.toOffset(sel.anchor),
        to: this.toOffset(sel.head),
        text: this.textOf(sel.from, sel.to),
        researchRevision: this.researchRevision(),
        userInitiated,
        formatState: formatStateAt(view.state),
      });
    }, 40);
  }

  // Names the text the page holds: the content load and the change set since.
  private researchRevision(): string {
    return `${this.loadCount}.${this.numbering.currentRevision}`;
  }

  // ---- settings --------------------------------------------------------------

  private ensureLayout(): void {
    if (this.hostEl) return;
    const root = this.deps.parent;
    root.style.display = "flex";
    root.style.flexDirection = "column";
    this.hostEl = document.createElement("div");
    this.hostEl.className = "tv-editor-host";
    this.hostEl.style.flex = "1 1 auto";
    this.hostEl.style.minHeight = "0";
    root.appendChild(this.hostEl);
  }

  private rootStyle(): CSSStyleDeclaration {
    return document.documentElement.style;
  }

  private setVar(name: string, value: unknown): void {
    if (typeof value === "string" && value) this.rootStyle().setProperty(name, value);
    else if (typeof value === "number" && Number.isFinite(value)) this.rootStyle().setProperty(name, String(value));
  }

  private applyAppearance(o: InitOptions): void {
    // A resolved theme carries the paper, text and accent colours; the
    // separate colours stand in only without one (as in the host's pushes).
    if (o.resolvedTheme) {
      this.setResolvedTheme(o.resolvedTheme);
    } else {
      if (typeof o.dark === "boolean") this.setDark(o.dark);
      this.setPaperStyle(o.paperStyle);
      this.setContentColor(o.contentColor);
    }
    this.setImprintAppearance(o.surfaceColor, o.lineColor, o.displayFontFamily);
    if (typeof o.fontSize === "number") this.setFontSize(o.fontSize);
    this.setFontFamily(o.fontFamily);
    if (o.typeSettings) this.setTypeSettings(o.typeSettings);
    if (typeof o.lineHeight === "number") this.setLineHeight(o.lineHeight);
    if (o.presentationSettings) this.setPresentationSettings(o.presentationSettings);
    this.settings.smartTypography = !!o.smartTypography;
    this.settings.listNestingGuides = !!o.listNestingGuides;
    this.settings.revealInlineSyntax = !!o.revealInlineSyntax;
  }

  setResolvedTheme(theme: Record<string, unknown> | null): void {
    if (!theme || typeof theme !== "object") return;
    this.settings.resolvedTheme = theme;
    if (typeof theme.isDark === "boolean") this.setDark(theme.isDark);
    else if (typeof theme.dark === "boolean") this.setDark(theme.dark);
    for (const [key, value] of Object.entries(theme)) {
      if (typeof value === "string" || typeof value === "number") this.setVar(`--tarvel-theme-${key}`, value);
    }
    // The theme's colours drive the page's own properties.
    const colours: [string, string][] = [
      ["paper", "--tv-paper"],
      ["text", "--tv-ink"],
      ["surface", "--tv-surface"],
      ["line", "--tv-line"],
      ["accent", "--tarvel-accent"],
      ["onAccent", "--tarvel-on-accent"],
      ["link", "--tv-link"],
      ["selectionBackground", "--tv-selection"],
      ["inactiveSelectionBackground", "--tv-selection-inactive"],
    ];
    for (const [key, property] of colours) this.setVar(property, theme[key]);
  }

  setDark(dark: boolean): void {
    document.documentElement.dataset.theme = dark ? "dark" : "light";
    if (this.mermaidApi) this.initMermaid();
  }

  // The accent and the colour drawn on it; an empty value keeps the current one.
  setAccentColors(accent?: string, onAccent?: string): void {
    this.setVar("--tarvel-accent", accent);
    this.setVar("--tarvel-on-accent", onAccent);
  }

  setPaperStyle(color?: string): void {
    this.setVar("--tv-paper", color);
  }

  setContentColor(color?: string): void {
    this.setVar("--tv-ink", color);
  }

  setImprintAppearance(surface?: string, line?: string, displayFontFamily?: string): void {
    this.setVar("--tv-surface", surface);
    this.setVar("--tv-line", line);
    this.setVar("--tv-display-font", displayFontFamily);
  }

  setFontSize(size: number): void {
    if (typeof size === "number" && size > 0) this.rootStyle().setProperty("--tv-font-size", `${size}px`);
    this.view?.requestMeasure();
  }

  setFontFamily(family?: string): void {
    this.setVar("--tv-font", family);
    this.view?.requestMeasure();
  }

  setLineHeight(height: number): void {
    if (typeof height === "number" && height > 0) this.rootStyle().setProperty("--tv-line-height", String(height));
    this.view?.requestMeasure();
  }

  setTypeSettings(t: TypeSettings | null): void {
    if (!t) return;
    if (typeof t.letterSpacing === "number") this.rootStyle().setProperty("--tv-letter-spacing", `${t.letterSpacing}em`);
    if (typeof t.paragraphSpacing === "number") this.rootStyle().setProperty("--tv-paragraph-spacing", `${t.paragraphSpacing}em`);
    if (typeof t.lineWidth === "number") this.rootStyle().setProperty("--tv-line-width", t.lineWidth > 0 ? `${t.lineWidth}px` : "none");
    this.view?.requestMeasure();
  }

  setPresentationSettings(p: PresentationSettings | null): void {
    if (!p) return;
    this.settings.presentationSettings = p;
    const cl = document.documentElement.classList;
    const scale: Record<string, string> = { compact: "0.85", standard: "1", generous: "1.15" };
    this.rootStyle().setProperty("--tv-heading-scale", scale[p.headingScale ?? "standard"] ?? "1");
    cl.toggle("tv-table-compact", p.tableDensity === "compact");
    cl.toggle("tv-table-spacious", p.tableDensity === "spacious");
    cl.toggle("tv-table-striped", !!p.tableStriping);
    cl.toggle("tv-media-standard", p.mediaChrome === "standard");
    cl.toggle("tv-links-emphasized", p.linkTreatment === "emphasized");
    cl.toggle("tv-tasks-faded", p.completedTaskTreatment === "faded");
    cl.toggle("tv-tasks-hidden", p.completedTaskTreatment === "hidden");
    cl.toggle("tv-no-code-wrap", p.codeWrapping === false);
  }

  setLivePreview(on: boolean): void {
    this.livePreviewOn = !!on;
    this.reconfigurePreview();
  }

  private reconfigurePreview(): void {
    if (!this.view) return;
    const env = {
      remoteImages: () => this.remoteImages,
      mermaid: () => this.mermaid(),
      onTaskToggle: (view: EditorView, pos: number, checked: boolean) => this.toggleTaskFromUI(view, pos, checked),
      onFileDrag: (source: string, markdownText: string, x: number, y: number) => this.beginFileDrag(source, markdownText, x, y),
      revealSyntax: () => this.settings.revealInlineSyntax === true,
    };
    this.view.dispatch({ effects: this.previewConf.reconfigure(this.livePreviewOn ? livePreview(env) : []) });
  }

  setReadOnly(readOnly: boolean): void {
    this.readOnly = !!readOnly;
    this.view?.dispatch({ effects: this.editableConf.reconfigure(this.editableExtensions()) });
    if (this.titleEl) this.titleEl.contentEditable = String(!this.readOnly && this.titleEl.dataset.editable === "true");
  }

  setSelectionToolbarEnabled(enabled: boolean): void {
    this.settings.selectionToolbar = !!enabled;
  }

  setSmartTypography(on: boolean): void {
    this.settings.smartTypography = !!on;
  }

  setListNestingGuides(on: boolean): void {
    this.settings.listNestingGuides = !!on;
  }

  setRevealInlineSyntax(on: boolean): void {
    this.settings.revealInlineSyntax = !!on;
    this.view?.dispatch({ effects: refreshPreview.of(null) });
  }

  setRemoteImagesEnabled(on: boolean): void {
    this.remoteImages = !!on;
    this.view?.dispatch({ effects: refreshPreview.of(null) });
  }

  setFocusMode(mode: FocusMode | null): void {
    this.focusMode = mode && typeof mode === "object" ? mode : null;
    this.view?.dispatch({});
  }

  setCitations(json: string): void {
    this.settings.citations = json;
  }

  setFrontmatterVocabulary(json: string): void {
    this.settings.frontmatterVocabulary = json;
  }

  setLintDiagnostics(json: string): void {
    this.settings.lintDiagnostics = json;
  }

  setAssistCapabilities(value: unknown): void {
    this.settings.assistCapabilities = value;
  }

  assistResult(value: unknown): void {
    this.settings.lastAssistResult = value;
  }

  setSystemAppearance(a: Record<string, unknown> | null): void {
    if (!a || typeof a !== "object") return;
    const cl = document.documentElement.classList;
    cl.toggle("tv-reduce-motion", a.reduceMotion === true);
    cl.toggle("tv-increase-contrast", a.increaseContrast === true);
    cl.toggle("tv-reduce-transparency", a.reduceTransparency === true);
    cl.toggle("tv-show-scrollbars", a.showScrollbars === true);
  }

  setSyncScroll(on: boolean): void {
    this.syncScroll = !!on;
  }

  // ---- inline title ----------------------------------------------------------

  setInlineTitle(text: string, editable?: boolean): void {
    this.ensureLayout();
    if (!this.titleEl) {
      const el = document.createElement("div");
      el.className = "tv-inline-title";
      el.dataset.placeholder = "Untitled";
      el.addEventListener("keydown", (e) => {
        if (e.key === "Enter") {
          e.preventDefault();
          this.view?.focus();
        }
      });
      // A rename belongs to the note whose title was being edited: after a
      // switch the old text must not rename the new note.
      let editingToken: string | null = null;
      el.addEventListener("focus", () => {
        editingToken = this.documentToken;
      });
      el.addEventListener("blur", () => {
        const title = el.textContent ?? "";
        const sameNote = editingToken === this.documentToken;
        editingToken = null;
        if (sameNote && title !== el.dataset.original && title.trim()) {
          el.dataset.original = title;
          this.post("tarvelCMRenameInlineTitle", { title, documentToken: this.documentToken });
        }
      });
      this.deps.parent.insertBefore(el, this.hostEl);
      this.titleEl = el;
    }
    if (typeof editable === "boolean") this.titleEl.dataset.editable = String(editable);
    this.titleEl.textContent = String(text ?? "");
    this.titleEl.dataset.original = this.titleEl.textContent;
    this.titleEl.contentEditable = String(this.titleEl.dataset.editable === "true" && !this.readOnly);
    this.titleEl.style.display = "";
  }

  setInlineTitleEnabled(enabled: boolean): void {
    if (this.titleEl) this.titleEl.style.display = enabled ? "" : "none";
  }

  // ---- Mermaid ---------------------------------------------------------------

  provideMermaidLibrary(source: string): void {
    if (this.mermaidApi) return;
    const load =
      this.deps.loadScript ??
      ((src: string) => {
        const script = document.createElement("script");
        script.textContent = src;
        document.head.appendChild(script);
      });
    load(String(source ?? ""));
    this.initMermaid();
    this.view?.dispatch({ effects: refreshPreview.of(null) });
  }

  private mermaid(): MermaidApi | undefined {
    if (this.mermaidApi) return this.mermaidApi;
    if (this.deps.mermaid) return this.deps.mermaid();
    return undefined;
  }

  private initMermaid(): void {
    const api = this.deps.mermaid?.() ?? (globalThis as { mermaid?: MermaidApi }).mermaid;
    if (!api) return;
    api.initialize({ startOnLoad: false, securityLevel: "strict", theme: document.documentElement.dataset.theme === "dark" ? "dark" : "default" });
    this.mermaidApi = api;
  }

  // ---- commands ----------------------------------------------------------------

  private get editable(): boolean {
    return !!this.view && !this.view.state.readOnly;
  }

  insertMarkdown(text: string, cursorOffset?: number): void {
    const view = this.view;
    if (!view || !this.editable) return;
    const insert = String(text ?? "");
    const sel = view.state.selection.main;
    const offset = typeof cursorOffset === "number" ? Math.max(0, Math.min(Math.trunc(cursorOffset), insert.length)) : insert.length;
    view.dispatch({
      changes: { from: sel.from, to: sel.to, insert },
      selection: EditorSelection.cursor(sel.from + offset),
      scrollIntoView: true,
      userEvent: "input",
    });
  }

  replaceRange(from: number, to: number, text: string): boolean {
    const view = this.view;
    if (!view || !this.editable) return false;
    const len = view.state.doc.length;
    const a = Math.trunc(this.toPos(Number(from)));
    const b = Math.trunc(this.toPos(Number(to)));
    if (!Number.isFinite(a) || !Number.isFinite(b) || a < 0 || b < a || b > len) return false;
    view.dispatch({ changes: { from: a, to: b, insert: String(text ?? "") }, userEvent: "input" });
    return true;
  }

  // The main selection in the note's offsets, or null without an editor.
  getSelection(): { from: number; to: number; text: string } | null {
    const view = this.view;
    if (!view) return null;
    const sel = view.state.selection.main;
    return { from: this.toOffset(sel.from), to: this.toOffset(sel.to), text: this.textOf(sel.from, sel.to) };
  }

  // Puts text right after the selection (a generated image below the passage
  // it was made from); false when there is nowhere to put it.
  insertAfterSelection(text: string): boolean {
    const sel = this.getSelection();
    return sel !== null && this.replaceRange(sel.to, sel.to, text);
  }

  replaceNativeSelection(from: number, to: number, text: string): boolean {
    return this.replaceRange(from, to, text);
  }

  applyFormat(name: string): boolean {
    const view = this.view;
    if (!view || !this.editable) return false;
    return applyFormatCommand(view, String(name));
  }

  deleteCurrentLine(): boolean {
    return this.view && this.editable ? deleteLine(this.view) : false;
  }

  revealRange(from: number, to: number): void {
    const view = this.view;
    if (!view) return;
    const len = view.state.doc.length;
    const a = Math.max(0, Math.min(Math.trunc(this.toPos(Number(from))) || 0, len));
    const b = Math.max(a, Math.min(Math.trunc(this.toPos(Number(to))) || 0, len));
    view.dispatch({ selection: EditorSelection.single(a, b), effects: EditorView.scrollIntoView(a, { y: "center" }) });
  }

  highlightRestoredBlocks(ranges: { from: number; to: number }[], _title?: string, _detail?: string): void {
    const view = this.view;
    if (!view || !Array.isArray(ranges)) return;
    const clean = ranges
      .filter((r) => r && typeof r.from === "number" && typeof r.to === "number")
      .map((r) => ({ from: this.toPos(r.from), to: this.toPos(r.to) }));
    view.dispatch({ effects: setRestored.of(clean) });
    if (clean.length) view.dispatch({ effects: EditorView.scrollIntoView(Math.min(clean[0].from, view.state.doc.length), { y: "center" }) });
    setTimeout(() => this.view?.dispatch({ effects: setRestored.of([]) }), 4000);
  }

  focus(): void {
    this.view?.focus();
  }

  openFind(): void {
    const view = this.view;
    const sel = view ? view.state.selection.main : null;
    const query = view && sel && !sel.empty && sel.to - sel.from < 500 ? view.state.sliceDoc(sel.from, sel.to) : view?.state.field(findField, false)?.search ?? "";
    this.post("tarvelCMNativeFind", { documentToken: this.documentToken, query, replacement: "", showReplace: false });
  }

  // ---- find ----------------------------------------------------------------------

  setFindQuery(query: string, replacement: string, options?: FindOptions | null): void {
    this.view?.dispatch({ effects: setFind.of(makeQuery(String(query ?? ""), String(replacement ?? ""), options)) });
  }

  findStatus(): { total: number; current: number } {
    return this.view ? findStatus(this.view.state) : { total: 0, current: 0 };
  }

  findNext(): boolean {
    return this.view ? findNext(this.view) : false;
  }

  findPrevious(): boolean {
    return this.view ? findPrevious(this.view) : false;
  }

  replaceNext(): boolean {
    return this.view ? replaceNext(this.view) : false;
  }

  replaceAll(): boolean {
    return this.view ? replaceAll(this.view) : false;
  }

  // Restores a scroll anchor once the new content has been laid out.
  restoreScrollAnchor(pos: number, fraction: number): void {
    const frame = this.deps.requestFrame ?? ((fn: () => void) => (typeof requestAnimationFrame === "function" ? requestAnimationFrame(fn) : setTimeout(fn, 0)));
    frame(() => frame(() => this.scrollToPos(pos, fraction)));
  }

  // Whether the page still paints: "painted" after two frames in a row,
  // "hidden" when the document is not visible, "stalled" when the budget
  // runs out while it is.
  probeRenderHealth(budgetMs?: number): Promise<string> {
    const hidden = () => typeof document !== "undefined" && document.visibilityState !== "visible";
    if (hidden()) return Promise.resolve("hidden");
    const budget = typeof budgetMs === "number" && budgetMs > 0 ? budgetMs : 1200;
    return new Promise((resolve) => {
      let done = false;
      const finish = (value: string) => {
        if (!done) {
          done = true;
          resolve(value);
        }
      };
      setTimeout(() => finish(hidden() ? "hidden" : "stalled"), budget);
      if (typeof requestAnimationFrame !== "function") return;
      requestAnimationFrame(() => requestAnimationFrame(() => finish("painted")));
    });
  }

  // ---- scrolling -----------------------------------------------------------------

  private onScroll(): void {
    if (this.suppressScrollPost) return;
    if (this.scrollTimer !== null) return;
    this.scrollTimer = setTimeout(() => {
      this.scrollTimer = null;
      const view = this.view;
      if (!view || this.suppressScrollPost) return;
      // The block at the top edge of the view, and how far it is scrolled past.
      const height = Math.max(0, view.scrollDOM.getBoundingClientRect().top - view.documentTop);
      const block = view.lineBlockAtHeight(height);
      const anchor = block.height > 0 ? Math.max(0, Math.min(1, (height - block.top) / block.height)) : 0.5;
      this.post("tarvelCMScroll", { pos: this.toOffset(block.from), anchor, documentToken: this.documentToken, sync: this.syncScroll });
    }, 80);
  }

  scrollToPos(pos: number, anchor?: number): void {
    const view = this.view;
    if (!view) return;
    const p = Math.max(0, Math.min(Math.trunc(this.toPos(Number(pos))) || 0, view.state.doc.length));
    const f = typeof anchor === "number" && Number.isFinite(anchor) ? Math.max(0, Math.min(1, anchor)) : 0;
    const block = view.lineBlockAt(p);
    // Block heights count from the document's top, which sits below the
    // scroller's own top by the padding (and the inline title, when shown).
    const documentOffset = view.documentTop - view.scrollDOM.getBoundingClientRect().top + view.scrollDOM.scrollTop;
    this.suppressScrollPost = true;
    view.scrollDOM.scrollTop = documentOffset + block.top + f * block.height;
    setTimeout(() => (this.suppressScrollPost = false), 120);
  }

  // ---- tasks -----------------------------------------------------------------------

  private toggleTaskFromUI(view: EditorView, pos: number, checked: boolean): void {
    if (this.splitPreview) {
      this.post("tarvelCMSplitTaskToggle", { from: this.toOffset(pos), checked });
      return;
    }
    if (view.state.readOnly) return;
    this.setTask(pos, checked);
  }

  applySplitTaskToggle(pos: number, checked?: boolean): void {
    this.setTask(Math.trunc(this.toPos(Number(pos))), checked !== false);
  }

  private setTask(pos: number, checked: boolean): void {
    const view = this.view;
    if (!view || view.state.readOnly || !Number.isFinite(pos) || pos < 0) return;
    const text = view.state.sliceDoc(pos, pos + 3);
    if (!/^\[[ xX]\]$/.test(text)) return;
    view.dispatch({ changes: { from: pos + 1, to: pos + 2, insert: checked ? "x" : " " }, userEvent: "input.toggle" });
  }

  // An attachment dragged out of the editor becomes a file for the host to
  // hand to the system's drag.
  beginFileDrag(source: string, markdownText: string, x: number, y: number): void {
    if (!source || !markdownText) return;
    const displayName = source.split("/").pop() ?? source;
    this.post("tarvelCMBeginFilePromise", { documentToken: this.documentToken, source, markdown: markdownText, displayName, x, y });
  }

  // ---- links and mouse ---------------------------------------------------------------

  private onMouseDown(e: MouseEvent, view: EditorView): boolean {
    if (e.button !== 0) return false;
    const pos = view.posAtCoords({ x: e.clientX, y: e.clientY });
    if (pos === null) return false;
    const target = e.target as HTMLElement | null;
    const rendered = !!target?.closest?.(".cm-tv-link, .cm-tv-tag") && this.livePreviewOn && !this.lineHasCursor(view, pos);
    if (!(e.metaKey || e.ctrlKey || rendered || view.state.readOnly)) return false;
    const link = linkAt(view.state, pos);
    if (!link) return false;
    e.preventDefault();
    this.openLink(link.kind, link.target);
    return true;
  }

  private lineHasCursor(view: EditorView, pos: number): boolean {
    const line = view.state.doc.lineAt(pos);
    return view.hasFocus && view.state.selection.ranges.some((r) => r.from <= line.to && r.to >= line.from);
  }

  openLink(kind: "link" | "wiki" | "tag", target: string): void {
    if (kind === "wiki") {
      this.post("tarvelCMOpenWikiLink", target);
      return;
    }
    if (kind === "tag") {
      this.post("tarvelCMOpenTag", target);
      return;
    }
    switch (classifyLink(target)) {
      case "external":
        this.post("tarvelCMOpenExternalLink", target);
        break;
      case "note":
        this.post("tarvelCMOpenNoteLink", target);
        break;
      case "attachment":
        this.post("tarvelCMOpenAttachment", target);
        break;
      default:
        break;
    }
  }

  // ---- context menu ------------------------------------------------------------------

  private onContextMenu(e: MouseEvent, view: EditorView): boolean {
    e.preventDefault();
    const sel = view.state.selection.main;
    const menuID = `menu-${++this.menuCounter}`;
    const editable = !view.state.readOnly;
    const actions = new Map<string, () => void>();
    const items: Record<string, unknown>[] = [];
    const add = (actionID: string, title: string, run: () => void, enabled = true) => {
      actions.set(actionID, run);
      items.push({ actionID, title, enabled });
    };
    if (editable) {
      add("bold", "Bold", () => this.applyFormat("bold"));
      add("italic", "Italic", () => this.applyFormat("italic"));
      add("inlineCode", "Code", () => this.applyFormat("inlineCode"));
      add("link", "Link", () => this.applyFormat("link"));
      add("wikiLink", "Wiki Link", () => this.applyFormat("wikiLink"));
      items.push({ separator: true });
    }
    add("selectAll", "Select All", () => view.dispatch({ selection: EditorSelection.single(0, view.state.doc.length) }));
    this.pendingMenu = { menuID, token: this.documentToken, actions };
    this.post("tarvelCMNativeContextMenu", {
      menuID,
      documentToken: this.documentToken,
      items,
      selectedText: this.textOf(sel.from, sel.to),
      from: this.toOffset(sel.from),
      to: this.toOffset(sel.to),
      selectionFrom: this.toOffset(sel.from),
      selectionTo: this.toOffset(sel.to),
      includeTextServices: true,
      x: e.clientX,
      y: e.clientY,
    });
    return true;
  }

  performNativeContextAction(menuID: string, actionID: string, documentToken: string): boolean {
    const menu = this.pendingMenu;
    if (!menu || menu.menuID !== menuID || menu.token !== documentToken || documentToken !== this.documentToken) return false;
    this.pendingMenu = null;
    const run = menu.actions.get(actionID);
    if (!run) return false;
    run();
    return true;
  }

  cancelNativeContextMenu(): void {
    this.pendingMenu = null;
  }

  // ---- research citations --------------------------------------------------------------

  prepareResearchCitation(documentKey: string, _document: string, from: number | null, to: number | null): Record<string, unknown> | null {
    const view = this.view;
    if (!view || documentKey !== this.documentToken) return null;
    const sel = view.state.selection.main;
    const len = view.state.doc.length;
    const a = typeof from === "number" ? Math.max(0, Math.min(this.toPos(from), len)) : sel.from;
    const b = typeof to === "number" ? Math.max(a, Math.min(this.toPos(to), len)) : sel.to;
    const location = this.toOffset(a);
    return { documentKey, revision: this.researchRevision(), location, length: this.toOffset(b) - location, selectedText: this.textOf(a, b) };
  }

  insertResearchCitation(request: Record<string, unknown>): Record<string, unknown> {
    const context = (request?.context ?? {}) as Record<string, unknown>;
    const editor = (context.editor ?? {}) as Record<string, unknown>;
    const requestID = typeof context.requestID === "string" ? context.requestID : "";
    const documentKey = typeof editor.documentKey === "string" ? editor.documentKey : "";
    const reply = (applied: boolean) => ({ applied, requestID, documentKey, document: this.getContent() });
    const view = this.view;
    const insertion = typeof request?.insertion === "string" ? request.insertion : "";
    if (!view || !this.editable || !insertion || documentKey !== this.documentToken) return reply(false);
    const expires = typeof request.expiresAtMilliseconds === "number" ? request.expiresAtMilliseconds : Infinity;
    if (Date.now() > expires) return reply(false);
    const location = typeof editor.location === "number" ? editor.location : -1;
    const length = typeof editor.length === "number" ? editor.length : 0;
    const selected = typeof editor.selectedText === "string" ? editor.selectedText : "";
    const start = this.toPos(location);
    const end = this.toPos(location + length);
    // Insert after the cited passage, but only while it is still where it was.
    if (location < 0 || length < 0 || end > view.state.doc.length || this.textOf(start, end) !== selected) return reply(false);
    view.dispatch({ changes: { from: end, insert: insertion }, userEvent: "input" });
    return reply(true);
  }

  // ---- pasting and dropping files ----------------------------------------------------------

  private onPaste(e: ClipboardEvent, view: EditorView): boolean {
    if (view.state.readOnly) return false;
    const files = Array.from(e.clipboardData?.files ?? []).filter((f) => f.type.startsWith("image/"));
    if (files.length === 0) return false;
    e.preventDefault();
    for (const file of files) void this.saveImage(file, view.state.selection.main.head);
    return true;
  }

  private onDrop(e: DragEvent, view: EditorView): boolean {
    if (view.state.readOnly) return false;
    const files = Array.from(e.dataTransfer?.files ?? []);
    if (files.length === 0) return false;
    e.preventDefault();
    const pos = view.posAtCoords({ x: e.clientX, y: e.clientY }) ?? view.state.selection.main.head;
    for (const file of files) void this.saveDroppedFile(file, pos);
    return true;
  }

  private async fileBase64(file: Blob): Promise<string> {
    return bytesToBase64(new Uint8Array(await file.arrayBuffer()));
  }

  async saveImage(file: Blob, pos: number): Promise<void> {
    const token = this.documentToken;
    const requestID = newRequestId();
    const ext = (file.type.split("/")[1] || "png").replace(/[^a-z0-9]/gi, "").toLowerCase().replace("jpeg", "jpg");
    this.pendingPlaces.set(requestID, pos);
    const reply = (await this.post("tarvelCMSaveImage", { base64: await this.fileBase64(file), requestID, documentToken: token, ext })) as Record<string, unknown> | null;
    pos = this.takePlace(requestID, pos);
    if (!reply || reply.requestID !== requestID) return;
    if (typeof reply.name !== "string" || !reply.name) {
      this.post("tarvelCMDiscardImage", { requestID });
      return;
    }
    this.placeSavedFile(requestID, token, `![[${reply.name}]]`, pos);
  }

  async saveDroppedFile(file: File, pos: number): Promise<void> {
    const token = this.documentToken;
    const requestID = newRequestId();
    const kind = file.type.startsWith("image/") ? "image" : undefined;
    this.pendingPlaces.set(requestID, pos);
    const reply = (await this.post("tarvelCMSaveDroppedFile", { base64: await this.fileBase64(file), filename: file.name, requestID, documentToken: token, kind })) as Record<string, unknown> | null;
    pos = this.takePlace(requestID, pos);
    if (!reply || reply.requestID !== requestID) return;
    if (typeof reply.markdown !== "string" || !reply.markdown) {
      this.post("tarvelCMDiscardImage", { requestID });
      return;
    }
    this.placeSavedFile(requestID, token, reply.markdown, pos);
  }

  async chooseAsset(kind: string): Promise<void> {
    const token = this.documentToken;
    const requestID = newRequestId();
    this.pendingPlaces.set(requestID, this.view?.state.selection.main.head ?? 0);
    const reply = (await this.post("tarvelCMChooseAsset", { kind: String(kind), requestID, documentToken: token })) as Record<string, unknown> | null;
    const pos = this.takePlace(requestID, 0);
    // "cancelled" and "error" replies saved nothing.
    if (!reply || reply.requestID !== requestID || typeof reply.markdown !== "string") return;
    this.placeSavedFile(requestID, token, reply.markdown, pos);
  }

  private takePlace(requestID: string, fallback: number): number {
    const pos = this.pendingPlaces.get(requestID);
    this.pendingPlaces.delete(requestID);
    return pos ?? fallback;
  }

  // Keeps a saved file when its Markdown went into the document it was saved
  // for; otherwise tells the host to drop it.
  placeSavedFile(requestID: string, token: string, markdownText: string, pos: number): boolean {
    const view = this.view;
    if (!view || view.state.readOnly || token !== this.documentToken) {
      this.post("tarvelCMDiscardImage", { requestID });
      return false;
    }
    const at = Math.max(0, Math.min(pos, view.state.doc.length));
    view.dispatch({ changes: { from: at, insert: markdownText }, selection: EditorSelection.cursor(at + markdownText.length), userEvent: "input.drop" });
    this.post("tarvelCMCommitImage", { requestID });
    return true;
  }
}
