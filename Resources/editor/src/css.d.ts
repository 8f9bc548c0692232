// KaTeX's stylesheet with its fonts inlined, made by build.mjs.
declare module "tarvel-katex-css" {
  const text: string;
  export default text;
}
