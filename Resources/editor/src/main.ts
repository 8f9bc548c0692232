// Entry of the page bundle: the host shim first, then window.TarvelCM.
import { installHostShim } from "./hostShim";
import { TarvelEditor } from "./editor";
import { PAGE_CSS } from "./styles";
import katexCss from "tarvel-katex-css";

declare global {
  interface Window {
    TarvelCM: TarvelEditor;
    QWebChannel?: unknown;
  }
}

function addStyle(css: string): void {
  const style = document.createElement("style");
  style.textContent = css;
  document.head.appendChild(style);
}

const shim = installHostShim(window as never, () => window.TarvelCM as unknown as Record<string, unknown>);

addStyle(katexCss);
addStyle(PAGE_CSS);

const root = document.getElementById("editor-root") ?? document.body.appendChild(document.createElement("div"));

const editor = new TarvelEditor({
  parent: root,
  post: (name, body) => shim.postMessage(name, body),
});
window.TarvelCM = editor;

window.addEventListener("error", (e) => {
  shim.postMessage("tarvelCMError", { message: String(e.message), source: String(e.filename ?? ""), line: e.lineno });
});
window.addEventListener("unhandledrejection", (e) => {
  shim.postMessage("tarvelCMError", { message: String((e.reason as Error)?.message ?? e.reason) });
});

// The page never navigates: anchors drawn outside the editor's own handling
// (diagrams, rendered HTML) go to the host as links, and dropped things that
// the editor does not take do not open in the view.
document.addEventListener(
  "click",
  (e) => {
    const a = (e.target as HTMLElement | null)?.closest?.("a[href]") as HTMLAnchorElement | null;
    if (!a) return;
    e.preventDefault();
    const href = a.getAttribute("href") ?? "";
    if (href && !href.startsWith("#")) editor.openLink("link", href);
  },
  true,
);
document.addEventListener("dragover", (e) => e.preventDefault());
document.addEventListener("drop", (e) => e.preventDefault());
