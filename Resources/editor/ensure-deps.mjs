// Installs the npm packages pinned by package-lock.json unless the installed
// ones already match it (node_modules/.tarvel-lock-stamp is a copy of the lock
// file that was installed, as scripts/setup.sh keeps it). Several build folders
// share node_modules, so a fresh build folder must not reinstall needlessly.
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, readFileSync, utimesSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const lock = join(here, "package-lock.json");
const stamp = join(here, "node_modules", ".tarvel-lock-stamp");

const current = existsSync(stamp) && readFileSync(stamp).equals(readFileSync(lock));
if (!current) {
  const npm = process.platform === "win32" ? "npm.cmd" : "npm";
  execFileSync(npm, ["ci", "--no-audit", "--no-fund"], { cwd: here, stdio: "inherit" });
  copyFileSync(lock, stamp);
} else {
  // Newer than the lock file, so the build does not ask again.
  const now = new Date();
  utimesSync(stamp, now, now);
}
