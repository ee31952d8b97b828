// axe-core, the accessibility checker, run inside a page of the game.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { kModules } from './browser.mjs';

const kAxe = createRequire(join(kModules, 'package.json')).resolve('axe-core/axe.min.js');

// What the named rules find on the page as it stands: the violations, and
// what axe could not decide (incomplete), each with its rule and the
// elements with axe's summary.
export async function axeFindings(page, rules) {
  await page.addScriptTag({ path: kAxe });
  return page.evaluate(async (only) => {
    const results = await window.axe.run(document, { runOnly: { type: 'rule', values: only } });
    const summary = (found) => found.map((result) => ({
      rule: result.id,
      nodes: result.nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
    }));
    return { violations: summary(results.violations), incomplete: summary(results.incomplete) };
  }, rules);
}
