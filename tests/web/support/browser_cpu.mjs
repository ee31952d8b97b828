// Processor time of the browsers this process started, from /proc: the
// browser, its renderers and helpers, all that a page costs the machine.
import { readFileSync, readdirSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';

// Linux counts in ticks of 1/100 s (USER_HZ).
const kTickMs = 10;

// The processor ticks of every process below this one, by process id.
function browserTicks() {
  const processes = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      processes.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const ticks = new Map();
  const todo = [process.pid];
  while (todo.length > 0) {
    const pid = todo.pop();
    if (pid !== process.pid) ticks.set(pid, processes.get(pid)?.ticks || 0);
    for (const [child, info] of processes) if (info.parent === pid) todo.push(child);
  }
  return ticks;
}

// The browsers' processor time per second of wall time over `windowMs`.
// A process that ends meanwhile counts for nothing, one that starts with
// all its time.
export async function browserMsPerSecond(windowMs) {
  const before = browserTicks();
  const start = performance.now();
  await sleep(windowMs);
  const elapsed = performance.now() - start;
  let ticks = 0;
  for (const [pid, now] of browserTicks()) ticks += now - (before.get(pid) || 0);
  return (ticks * kTickMs * 1000) / elapsed;
}
