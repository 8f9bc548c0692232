// Find for the host's native find bar: the page keeps the query, highlights
// every match in view and answers with the number of matches and the current one.
import { EditorSelection, type EditorState, type Extension, type Range, StateEffect, StateField } from "@codemirror/state";
import { Decoration, type DecorationSet, EditorView, ViewPlugin, type ViewUpdate } from "@codemirror/view";
import { SearchQuery } from "@codemirror/search";

export interface FindOptions {
  caseSensitive?: boolean;
  wholeWord?: boolean;
  regex?: boolean;
}

export const setFind = StateEffect.define<SearchQuery>();

export const findField = StateField.define<SearchQuery>({
  create: () => new SearchQuery({ search: "" }),
  update(value, tr) {
    for (const e of tr.effects) if (e.is(setFind)) value = e.value;
    return value;
  },
});

export function makeQuery(query: string, replacement: string, options: FindOptions | null | undefined): SearchQuery {
  return new SearchQuery({
    search: query,
    replace: replacement,
    literal: true,
    caseSensitive: !!options?.caseSensitive,
    wholeWord: !!options?.wholeWord,
    regexp: !!options?.regex,
  });
}

interface Match {
  from: number;
  to: number;
}

// Every match, capped so a one-letter query on a huge note stays quick.
const MATCH_CAP = 100_000;

export function allMatches(state: EditorState, query: SearchQuery): Match[] {
  if (!query.valid || !query.search) return [];
  const out: Match[] = [];
  const cursor = query.getCursor(state) as Iterator<Match> & { next(): { done: boolean; value: Match } };
  for (let r = cursor.next(); !r.done && out.length < MATCH_CAP; r = cursor.next()) {
    if (r.value.to > r.value.from) out.push({ from: r.value.from, to: r.value.to });
  }
  return out;
}

export function findStatus(state: EditorState): { total: number; current: number } {
  const query = state.field(findField);
  const matches = allMatches(state, query);
  const sel = state.selection.main;
  const index = matches.findIndex((m) => m.from === sel.from && m.to === sel.to);
  return { total: matches.length, current: index >= 0 ? index + 1 : 0 };
}

function select(view: EditorView, m: Match | undefined): boolean {
  if (!m) return false;
  view.dispatch({
    selection: EditorSelection.single(m.from, m.to),
    effects: EditorView.scrollIntoView(m.from, { y: "center" }),
    userEvent: "select.search",
  });
  return true;
}

export function findNext(view: EditorView): boolean {
  const matches = allMatches(view.state, view.state.field(findField));
  const after = view.state.selection.main.to;
  return select(view, matches.find((m) => m.from >= after && !(m.from === m.to)) ?? matches[0]);
}

export function findPrevious(view: EditorView): boolean {
  const matches = allMatches(view.state, view.state.field(findField));
  const before = view.state.selection.main.from;
  let found: Match | undefined;
  for (const m of matches) if (m.to <= before) found = m;
  return select(view, found ?? matches[matches.length - 1]);
}

function replacementFor(state: EditorState, query: SearchQuery, m: Match): string {
  if (!query.regexp) return query.replace;
  // "$1", "$&" and friends expand against the matched text.
  try {
    const re = new RegExp(query.search, query.caseSensitive ? "mu" : "imu");
    return state.doc.sliceString(m.from, m.to).replace(re, query.replace);
  } catch {
    return query.replace;
  }
}

export function replaceNext(view: EditorView): boolean {
  if (view.state.readOnly) return false;
  const query = view.state.field(findField);
  const matches = allMatches(view.state, query);
  const sel = view.state.selection.main;
  const current = matches.find((m) => m.from === sel.from && m.to === sel.to);
  if (!current) return findNext(view);
  const insert = replacementFor(view.state, query, current);
  view.dispatch({
    changes: { from: current.from, to: current.to, insert },
    selection: EditorSelection.cursor(current.from + insert.length),
    userEvent: "input.replace",
  });
  return findNext(view);
}

export function replaceAll(view: EditorView): boolean {
  if (view.state.readOnly) return false;
  const query = view.state.field(findField);
  const matches = allMatches(view.state, query);
  if (matches.length === 0) return false;
  view.dispatch({
    changes: matches.map((m) => ({ from: m.from, to: m.to, insert: replacementFor(view.state, query, m) })),
    userEvent: "input.replace.all",
  });
  return true;
}

const matchMark = Decoration.mark({ class: "cm-tv-find" });
const currentMark = Decoration.mark({ class: "cm-tv-find cm-tv-find-current" });

function highlight(view: EditorView): DecorationSet {
  const query = view.state.field(findField);
  if (!query.valid || !query.search) return Decoration.none;
  const sel = view.state.selection.main;
  const ranges: Range<Decoration>[] = [];
  for (const { from, to } of view.visibleRanges) {
    const cursor = query.getCursor(view.state, from, to) as { next(): { done: boolean; value: Match } };
    for (let r = cursor.next(); !r.done; r = cursor.next()) {
      const m = r.value;
      if (m.to <= m.from) continue;
      ranges.push((m.from === sel.from && m.to === sel.to ? currentMark : matchMark).range(m.from, m.to));
    }
  }
  return Decoration.set(ranges, true);
}

export function findHighlighting(): Extension {
  return [
    findField,
    ViewPlugin.fromClass(
      class {
        decorations: DecorationSet;
        constructor(view: EditorView) {
          this.decorations = highlight(view);
        }
        update(u: ViewUpdate) {
          if (u.docChanged || u.viewportChanged || u.selectionSet || u.startState.field(findField) !== u.state.field(findField)) {
            this.decorations = highlight(u.view);
          }
        }
      },
      { decorations: (v) => v.decorations },
    ),
  ];
}
