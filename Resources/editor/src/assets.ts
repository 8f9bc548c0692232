// Where the page's references point. Everything that is not in the page goes
// through the host's "tarvelasset" scheme; remote images only when allowed.

const ASSET_BASE = "tarvelasset://h/";

export function isRemoteUrl(target: string): boolean {
  return /^https?:\/\//i.test(target);
}

// The image source for a reference written in a note, or null when it must
// not be loaded (a remote image while remote images are off, or a script URL).
export function imageSource(target: string, remoteImages: boolean): string | null {
  const t = target.trim();
  if (!t) return null;
  if (isRemoteUrl(t)) return remoteImages ? t : null;
  if (/^data:image\//i.test(t)) return t;
  if (/^[a-z][a-z0-9+.-]*:/i.test(t)) return null;
  const path = t.replace(/^<|>$/g, "").replace(/^\.\//, "");
  return ASSET_BASE + path.split("/").map((p) => encodeURIComponent(safeDecode(p))).join("/");
}

function safeDecode(s: string): string {
  try {
    return decodeURIComponent(s);
  } catch {
    return s;
  }
}

export type LinkKind = "external" | "note" | "attachment" | "wiki" | "ignored";

// Which host message a clicked link becomes.
export function classifyLink(target: string): LinkKind {
  const t = target.trim();
  if (!t) return "ignored";
  if (isRemoteUrl(t)) return "external";
  if (/^[a-z][a-z0-9+.-]*:/i.test(t)) return /^mailto:/i.test(t) ? "external" : "ignored";
  if (t.startsWith("#")) return "ignored";
  const path = t.split("#")[0];
  return /\.(md|markdown)$/i.test(path) ? "note" : "attachment";
}
