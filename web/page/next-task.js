// Resolves in a task of its own, once the tasks already waiting have run. A
// message's task, unlike a timer's, is not slowed down in a tab out of sight.
const channel = new MessageChannel();

export function nextTask() {
  return new Promise((resolve) => {
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });
}
