// A DOM for tests of the editor itself: jsdom plus the few layout calls
// CodeMirror makes that jsdom leaves out.
import { JSDOM } from "jsdom";

export function installDom(): JSDOM {
  const dom = new JSDOM('<!DOCTYPE html><html><head></head><body><div id="editor-root"></div></body></html>', {
    pretendToBeVisual: true,
    url: "tarvelasset://h/",
  });
  const w = dom.window as unknown as Record<string, unknown>;
  const g = globalThis as unknown as Record<string, unknown>;
  for (const key of ["window", "document", "navigator", "Node", "HTMLElement", "Element", "Text", "MutationObserver", "getComputedStyle", "DOMParser", "KeyboardEvent", "MouseEvent", "Event", "CustomEvent", "requestAnimationFrame", "cancelAnimationFrame", "Range", "Selection", "InputEvent", "Window", "Blob", "ClipboardEvent", "DragEvent", "FocusEvent"]) {
    if (key in w) {
      Object.defineProperty(g, key, { value: w[key], configurable: true, writable: true });
    }
  }
  const emptyRects = () => Object.assign([], { item: () => null });
  const rect = () => ({ x: 0, y: 0, top: 0, left: 0, bottom: 0, right: 0, width: 0, height: 0, toJSON() {} });
  const RangeProto = (dom.window as unknown as { Range: { prototype: Record<string, unknown> } }).Range.prototype;
  RangeProto.getClientRects = emptyRects;
  RangeProto.getBoundingClientRect = rect;
  const ElementProto = (dom.window as unknown as { Element: { prototype: Record<string, unknown> } }).Element.prototype;
  ElementProto.getClientRects = emptyRects;
  return dom;
}
