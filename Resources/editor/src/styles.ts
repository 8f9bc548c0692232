// The page's look. Colours and fonts come from CSS variables the host sets
// through the init options and setters.
import { EditorView } from "@codemirror/view";
import { HighlightStyle } from "@codemirror/language";
import { tags } from "@lezer/highlight";

// Beats CodeMirror's base theme, which sets a monospace font on the scroller.
export const editorTheme = EditorView.theme({
  ".cm-scroller": {
    fontFamily: "var(--tv-font)",
    lineHeight: "var(--tv-line-height)",
    letterSpacing: "var(--tv-letter-spacing)",
  },
  ".cm-content": {
    flex: "1 1 auto",
    maxWidth: "var(--tv-line-width)",
    margin: "0 auto",
    padding: "24px",
    boxSizing: "border-box",
    caretColor: "var(--tarvel-accent)",
  },
});

// Markdown syntax colours; headings and links get their look from the live
// preview classes, so the source shows them plainly.
export const markdownHighlight = HighlightStyle.define([
  { tag: tags.heading, fontWeight: "700" },
  { tag: tags.emphasis, fontStyle: "italic" },
  { tag: tags.strong, fontWeight: "700" },
  { tag: tags.strikethrough, textDecoration: "line-through" },
  { tag: tags.link, color: "var(--tv-link)" },
  { tag: tags.url, color: "var(--tv-link)", opacity: "0.8" },
  { tag: tags.monospace, fontFamily: 'ui-monospace, "SF Mono", Menlo, monospace' },
  { tag: [tags.processingInstruction, tags.meta, tags.contentSeparator], opacity: "0.55" },
  { tag: tags.quote, fontStyle: "italic", opacity: "0.85" },
]);

export const PAGE_CSS = `
:root {
  --tarvel-accent: #3b6fd8; --tarvel-on-accent: #fff; --tv-link: var(--tarvel-accent);
  --tv-selection: color-mix(in srgb, var(--tarvel-accent) 28%, transparent);
  --tv-selection-inactive: color-mix(in srgb, var(--tarvel-accent) 16%, transparent);
  --tv-paper: transparent; --tv-ink: #1d1d1f; --tv-surface: rgba(127,127,127,0.08); --tv-line: rgba(127,127,127,0.25);
  --tv-font: -apple-system, "Segoe UI", "Noto Sans", sans-serif; --tv-display-font: var(--tv-font);
  --tv-font-size: 16px; --tv-line-height: 1.6; --tv-letter-spacing: 0; --tv-paragraph-spacing: 0;
  --tv-line-width: 760px; --tv-heading-scale: 1;
}
:root[data-theme="dark"] { --tv-ink: #e6e6e6; color-scheme: dark; }
:root[data-theme="light"] { color-scheme: light; }
#editor-root { background: var(--tv-paper); color: var(--tv-ink); }
.tv-inline-title { font-family: var(--tv-display-font); font-size: calc(var(--tv-font-size) * 2); font-weight: 700;
  max-width: var(--tv-line-width); margin: 24px auto 0; padding: 0 24px; outline: none; }
.tv-inline-title:empty::before { content: attr(data-placeholder); opacity: 0.4; }
.cm-editor { height: 100%; background: transparent; color: var(--tv-ink); font-size: var(--tv-font-size); }
.cm-editor.cm-focused { outline: none; }
.cm-line { padding-bottom: var(--tv-paragraph-spacing); }
.cm-selectionBackground { background: var(--tv-selection-inactive) !important; }
.cm-focused .cm-selectionBackground { background: var(--tv-selection) !important; }
.cm-cursor { border-left-color: var(--tarvel-accent); }
.cm-tv-h { font-family: var(--tv-display-font); font-weight: 700; }
.cm-tv-h1 { font-size: calc(1.9em * var(--tv-heading-scale)); }
.cm-tv-h2 { font-size: calc(1.55em * var(--tv-heading-scale)); }
.cm-tv-h3 { font-size: calc(1.3em * var(--tv-heading-scale)); }
.cm-tv-h4 { font-size: calc(1.15em * var(--tv-heading-scale)); }
.cm-tv-h5, .cm-tv-h6 { font-size: 1em; }
.cm-tv-em { font-style: italic; }
.cm-tv-strong { font-weight: 700; }
.cm-tv-strike { text-decoration: line-through; }
.cm-tv-code { font-family: ui-monospace, "SF Mono", Menlo, monospace; font-size: 0.9em; background: var(--tv-surface); border-radius: 3px; }
.cm-tv-link { color: var(--tv-link); cursor: pointer; }
.tv-links-emphasized .cm-tv-link { text-decoration: underline; font-weight: 600; }
.cm-tv-url { opacity: 0.7; }
.cm-tv-tag { color: var(--tarvel-accent); background: color-mix(in srgb, var(--tarvel-accent) 12%, transparent); border-radius: 4px; cursor: pointer; }
.cm-tv-task { margin: 0 0.3em 0 0; vertical-align: middle; cursor: pointer; accent-color: var(--tarvel-accent); }
.tv-tasks-faded .cm-tv-task-done { opacity: 0.55; }
.tv-tasks-faded .cm-tv-task-done, .tv-tasks-hidden .cm-tv-task-done { text-decoration: line-through; }
.tv-tasks-hidden .cm-tv-task-done { display: none; }
.cm-tv-image img { max-width: 100%; border-radius: 4px; vertical-align: middle; }
.tv-media-standard .cm-tv-image img { box-shadow: 0 1px 4px rgba(0,0,0,0.2); }
.cm-tv-table { border-collapse: collapse; margin: 4px 0; font-size: 0.95em; }
.cm-tv-table th, .cm-tv-table td { border: 1px solid var(--tv-line); padding: var(--tv-cell-pad, 4px 10px); text-align: left; }
.cm-tv-table th { background: var(--tv-surface); }
.tv-table-striped .cm-tv-table tbody tr:nth-child(even) { background: var(--tv-surface); }
.tv-table-compact { --tv-cell-pad: 2px 6px; } .tv-table-spacious { --tv-cell-pad: 8px 14px; }
.cm-tv-math-block { text-align: center; padding: 6px 0; }
.cm-tv-mermaid { display: flex; justify-content: center; padding: 8px 0; }
.cm-tv-mermaid pre { white-space: pre-wrap; font-family: ui-monospace, Menlo, monospace; }
.cm-tv-mermaid-error { color: #b00020; }
.cm-tv-find { background: color-mix(in srgb, #ffd400 45%, transparent); border-radius: 2px; }
.cm-tv-find-current { background: color-mix(in srgb, #ff9500 70%, transparent); }
.cm-tv-restored { background: color-mix(in srgb, var(--tarvel-accent) 18%, transparent); transition: background 1s; }
.cm-tv-dim { opacity: 0.35; transition: opacity 0.2s; }
.tv-reduce-motion * { transition: none !important; animation: none !important; }
.tv-no-code-wrap .cm-tv-codeblock { white-space: pre; }
`;
