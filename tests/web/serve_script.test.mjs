// scripts/web serves the built page on the port it is given.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { kWebDir } from './support/game_page.mjs';

const kScript = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'web');

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

test('scripts/web --port N serves the page at that port', { timeout: 240000 }, async () => {
  const port = await freePort();
  // The folder the page was built in, so that the build has nothing to do.
  const web = spawn(kScript, ['--into', dirname(kWebDir), '--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  web.stdout.on('data', (chunk) => { output += chunk; });
  web.stderr.on('data', (chunk) => { output += chunk; });
  try {
    // It builds first (nothing to do once the page is built), then serves.
    while (!output.includes(`http://127.0.0.1:${port}/`)) {
      if (web.exitCode !== null) assert.fail(`scripts/web ended: ${output}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    let page = null;
    for (let attempt = 0; attempt < 50 && page === null; ++attempt) {
      try {
        page = await (await fetch(`http://127.0.0.1:${port}/`)).text();
      } catch {
        await new Promise((resolve) => setTimeout(resolve, 100));  // the server is still starting
      }
    }
    assert.match(page, /<title>Quelmoth<\/title>/);
  } finally {
    web.kill();
  }
});

test('scripts/web refuses a port that is no number', async () => {
  const web = spawn(kScript, ['--port', 'eighty'], { stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  web.stderr.on('data', (chunk) => { errors += chunk; });
  // 'close': the exit and all its output.
  const code = await new Promise((resolve) => web.on('close', resolve));
  assert.equal(code, 2);
  assert.match(errors, /--port takes a port number/);
});
