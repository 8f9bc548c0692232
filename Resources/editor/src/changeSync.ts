// Turns editor transactions into the numbered change messages the host applies
// to its own copy of the text. Offsets are UTF-16 code units of the document as
// it was before the change set (JavaScript string indices), with lines joined
// by "\n" as CodeMirror holds them, or by the note's own break when a map is
// given.
import type { ChangeSet, Text } from "@codemirror/state";
import type { LineEndingMap } from "./lineEndings";

export interface TextChange {
  from: number;
  to: number;
  insert: string;
}

export interface DeltaMessage {
  documentToken: string;
  kind: "delta";
  rev: number;
  changes: TextChange[];
}

export interface WholeTextMessage {
  documentToken: string;
  text: string;
  rev: number;
}

// Ranges of a change set, ascending and non-overlapping. CodeMirror never yields
// overlapping ranges; adjacent ones (a deletion next to an insertion) are merged
// so the host sees each touched span once.
// With a map, positions are turned into offsets of `startDoc` (the text before
// the change set) in the note's form, and inserts take the note's break.
export function changeSetToRanges(changes: ChangeSet, startDoc?: Text, map?: LineEndingMap): TextChange[] {
  const out: TextChange[] = [];
  const mapped = startDoc && map && map.separator !== "\n" ? { doc: startDoc, map } : null;
  changes.iterChanges((posA, posB, _fromB, _toB, inserted) => {
    const fromA = mapped ? mapped.map.toOffset(mapped.doc, posA) : posA;
    const toA = mapped ? mapped.map.toOffset(mapped.doc, posB) : posB;
    const insert = mapped ? mapped.map.text(inserted) : inserted.toString();
    const last = out[out.length - 1];
    if (last && last.to === fromA) {
      last.to = toA;
      last.insert += insert;
    } else {
      out.push({ from: fromA, to: toA, insert });
    }
  }, false);
  return out;
}

// Applies ranges given against the original text; the reference the host follows.
export function applyRanges(text: string, changes: readonly TextChange[]): string {
  let result = "";
  let pos = 0;
  for (const c of changes) {
    if (c.from < pos || c.to < c.from || c.to > text.length) {
      throw new RangeError(`bad range ${c.from}..${c.to} after ${pos}`);
    }
    result += text.slice(pos, c.from) + c.insert;
    pos = c.to;
  }
  return result + text.slice(pos);
}

// The numbering of one loaded document: change sets 1, 2, 3... after each load.
export class ChangeNumbering {
  private token = "";
  private revision = 0;

  get documentToken(): string {
    return this.token;
  }

  get currentRevision(): number {
    return this.revision;
  }

  // A content load (first load, switch or in-place sync) starts over at 0.
  reset(documentToken: string): void {
    this.token = documentToken;
    this.revision = 0;
  }

  // The message for one transaction's changes, or null when it changed nothing:
  // an empty change list would only make the host ask for a checkpoint.
  delta(changes: ChangeSet, startDoc?: Text, map?: LineEndingMap): DeltaMessage | null {
    if (changes.empty) return null;
    const ranges = changeSetToRanges(changes, startDoc, map);
    if (ranges.length === 0) return null;
    this.revision += 1;
    return { documentToken: this.token, kind: "delta", rev: this.revision, changes: ranges };
  }

  // The whole text at the current revision; the host restarts its count there.
  checkpoint(text: string): WholeTextMessage {
    return { documentToken: this.token, text, rev: this.revision };
  }

  // A change set sent as the whole text after it, numbered like a delta.
  wholeText(text: string): WholeTextMessage {
    this.revision += 1;
    return this.checkpoint(text);
  }
}
