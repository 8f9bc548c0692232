// Builds the editor page: the bundle "tarvel-codemirror.js" plus the Mermaid
// library and KaTeX's stylesheet and fonts beside it.
//   node build.mjs --out <folder>          the page
//   node build.mjs --tests <folder>        the node test files (run them with
//                                          NODE_PATH=<this folder>/node_modules)
//   node build.mjs --bench <folder>        the load benchmark, run the same way
import { build } from "esbuild";
import { cpSync, mkdirSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const value = (flag) => {
  const i = args.indexOf(flag);
  return i >= 0 ? args[i + 1] : undefined;
};

const outDir = value("--out");
const testDir = value("--tests");
const benchDir = value("--bench");
if (!outDir && !testDir && !benchDir) {
  console.error("usage: node build.mjs --out <folder> | --tests <folder> | --bench <folder>");
  process.exit(2);
}

// KaTeX's stylesheet with its WOFF2 fonts inlined, so the page needs nothing
// beyond the bundle to draw math; the older font formats are dropped.
function katexStylesheet() {
  const dist = join(here, "node_modules/katex/dist");
  return readFileSync(join(dist, "katex.min.css"), "utf8")
    .replace(/,url\(fonts\/[^)]+\.(?:woff|ttf)\) format\("(?:woff|truetype)"\)/g, "")
    .replace(/url\(fonts\/([^)]+\.woff2)\)/g, (_m, file) => {
      const data = readFileSync(join(dist, "fonts", file)).toString("base64");
      return `url(data:font/woff2;base64,${data})`;
    });
}

const katexCssPlugin = {
  name: "katex-css",
  setup(b) {
    b.onResolve({ filter: /^tarvel-katex-css$/ }, () => ({ path: "katex-css", namespace: "tarvel" }));
    b.onLoad({ filter: /.*/, namespace: "tarvel" }, () => ({ contents: katexStylesheet(), loader: "text" }));
  },
};

if (outDir) {
  const out = resolve(outDir);
  mkdirSync(out, { recursive: true });
  await build({
    entryPoints: [join(here, "src/main.ts")],
    outfile: join(out, "tarvel-codemirror.js"),
    bundle: true,
    format: "iife",
    platform: "browser",
    target: ["chrome108"],
    minify: true,
    legalComments: "none",
    charset: "utf8",
    plugins: [katexCssPlugin],
    logLevel: "warning",
  });
  cpSync(join(here, "node_modules/mermaid/dist/mermaid.min.js"), join(out, "mermaid.min.js"));
  cpSync(join(here, "node_modules/katex/dist/katex.min.css"), join(out, "katex.min.css"));
  rmSync(join(out, "fonts"), { recursive: true, force: true });
  cpSync(join(here, "node_modules/katex/dist/fonts"), join(out, "fonts"), { recursive: true });
}

async function buildForNode(sourceDir, suffix, outFolder) {
  const out = resolve(outFolder);
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const entries = readdirSync(join(here, sourceDir))
    .filter((f) => f.endsWith(suffix))
    .map((f) => join(here, sourceDir, f));
  await build({
    entryPoints: entries,
    outdir: out,
    outExtension: { ".js": ".cjs" },
    bundle: true,
    // CommonJS, so the packages resolve through NODE_PATH from any folder.
    format: "cjs",
    platform: "node",
    target: ["node20"],
    packages: "external",
    plugins: [katexCssPlugin],
    sourcemap: "inline",
    logLevel: "warning",
  });
}

if (testDir) await buildForNode("test", ".test.ts", testDir);
if (benchDir) await buildForNode("bench", ".bench.ts", benchDir);
