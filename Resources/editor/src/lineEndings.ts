// A note keeps its own line endings. CodeMirror holds lines without their
// breaks and counts every break as one position; the host holds the text as
// the file has it. When the host asks for it, everything the page exchanges
// (texts and UTF-16 offsets) is in the note's own form, and only the editor's
// inside counts breaks as one.
import type { Text } from "@codemirror/state";

export type LineSeparator = "\n" | "\r\n" | "\r";

export interface LineEndingStyle {
  // The break the page writes: the one the text uses most ("\n" on a tie
  // with no "\r\n" ahead).
  separator: LineSeparator;
  // False when the text mixes kinds of breaks: its exact form cannot be kept.
  uniform: boolean;
}

export function lineEndingStyle(text: string): LineEndingStyle {
  if (text.indexOf("\r") < 0) return { separator: "\n", uniform: true };
  let crlf = 0;
  let cr = 0;
  let lf = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c === 13) {
      if (text.charCodeAt(i + 1) === 10) {
        crlf++;
        i++;
      } else {
        cr++;
      }
    } else if (c === 10) {
      lf++;
    }
  }
  const kinds = (crlf > 0 ? 1 : 0) + (cr > 0 ? 1 : 0) + (lf > 0 ? 1 : 0);
  let separator: LineSeparator = "\n";
  if (crlf > 0 && crlf >= cr && crlf >= lf) separator = "\r\n";
  else if (cr > lf) separator = "\r";
  return { separator, uniform: kinds <= 1 };
}

// Converts between editor positions and offsets in the text joined by the
// separator. Only "\r\n" moves anything: each break before a position adds one.
export class LineEndingMap {
  constructor(readonly separator: LineSeparator = "\n") {}

  private get extra(): number {
    return this.separator.length - 1;
  }

  // Length of the whole text in the note's form.
  length(doc: Text): number {
    return doc.length + (doc.lines - 1) * this.extra;
  }

  // An editor position (clamped to the document) as an offset.
  toOffset(doc: Text, pos: number): number {
    if (this.extra === 0) return pos;
    const p = Math.max(0, Math.min(pos, doc.length));
    return p + (doc.lineAt(p).number - 1) * this.extra;
  }

  // An offset as an editor position. An offset inside a break lands at the end
  // of its line; one outside the text stays outside by the same amount, so
  // range checks still refuse it.
  toPos(doc: Text, offset: number): number {
    if (this.extra === 0 || !Number.isFinite(offset) || offset <= 0) return offset;
    const total = this.length(doc);
    if (offset > total) return doc.length + (offset - total);
    let lo = 1;
    let hi = doc.lines;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (doc.line(mid).from + (mid - 1) * this.extra <= offset) lo = mid;
      else hi = mid - 1;
    }
    const line = doc.line(lo);
    return Math.min(offset - (lo - 1) * this.extra, line.to);
  }

  // A stretch of the document (all of it by default) in the note's form.
  text(doc: Text, from = 0, to = doc.length): string {
    return doc.sliceString(from, to, this.separator);
  }
}

// CodeMirror keeps lines joined by "\n"; the host's buffer does the same
// unless the note's own endings are kept.
export function normalizeLineEndings(text: string): string {
  return text.indexOf("\r") < 0 ? text : text.replace(/\r\n?/g, "\n");
}
