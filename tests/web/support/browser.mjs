// The system's Chromium, headless, with a fresh profile each launch.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

// npm installs playwright-core outside the source tree (scripts/test-web):
// into QUELMOTH_WEB_MODULES, or build/web-tests of this checkout. An import
// would look for it beside these files only, so it is required from there.
export const kModules = process.env.QUELMOTH_WEB_MODULES ||
  join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'build', 'web-tests');
const { chromium } = createRequire(join(kModules, 'package.json'))('playwright-core');

function chromiumPath() {
  if (process.env.QUELMOTH_CHROMIUM) return process.env.QUELMOTH_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it)');
}

// Playwright adds --headless, --no-sandbox (needed as root) and its own
// temporary user-data-dir; the rest keeps the browser off the network.
export function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    // A browser that starts at all starts in seconds, even on a loaded machine.
    timeout: 60000,
    // Chromium writes a download's Cyrillic name only in a UTF-8 locale
    // (in the C locale it is "download"), whatever the caller's locale is.
    env: { ...process.env, LC_ALL: 'C.UTF-8' },
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...extraArgs,
    ],
  });
}
