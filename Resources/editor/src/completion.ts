// Completion of note titles after "[[" and of tags after "#", answered by the
// host's search messages.
import { autocompletion, type CompletionContext, type CompletionResult } from "@codemirror/autocomplete";
import type { Extension } from "@codemirror/state";

export type Ask = (name: string, body: unknown) => Promise<unknown> | undefined;

export function noteAndTagCompletion(ask: Ask): Extension {
  const source = async (ctx: CompletionContext): Promise<CompletionResult | null> => {
    const wiki = ctx.matchBefore(/\[\[[^\]\n|#]*$/);
    if (wiki) {
      const query = wiki.text.slice(2);
      const reply = (await ask("tarvelCMSearchNotes", query)) as { titles?: unknown } | null;
      if (ctx.aborted || !reply || !Array.isArray(reply.titles)) return null;
      const after = ctx.state.sliceDoc(ctx.pos, ctx.pos + 2);
      return {
        from: wiki.from + 2,
        options: reply.titles
          .filter((t): t is string => typeof t === "string")
          .map((title) => ({ label: title, type: "text", apply: after === "]]" ? title : `${title}]]` })),
        validFor: /^[^\]\n|#]*$/,
      };
    }
    const tag = ctx.matchBefore(/(?:^|[\s(])#[\p{L}\p{N}_\/-]*$/u);
    if (tag) {
      const hash = tag.text.lastIndexOf("#");
      const query = tag.text.slice(hash + 1);
      if (!query && !ctx.explicit) return null;
      const reply = await ask("tarvelCMSearchTags", query);
      if (ctx.aborted || !Array.isArray(reply)) return null;
      return {
        from: tag.from + hash + 1,
        options: reply.filter((t): t is string => typeof t === "string").map((t) => ({ label: t.replace(/^#/, ""), type: "keyword" })),
        validFor: /^[\p{L}\p{N}_\/-]*$/u,
      };
    }
    return null;
  };
  return autocompletion({ override: [source], activateOnTyping: true, icons: false });
}
