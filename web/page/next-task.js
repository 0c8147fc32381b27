// Resolves in a task of its own, once the tasks already waiting have run. A
// message's task, unlike a timer's, is not slowed down in a tab out of sight.
// Each wait posts one message and the channel delivers them in order, so
// waits that overlap each resolve in turn.
const channel = new MessageChannel();
const waiting = [];
channel.port1.onmessage = () => waiting.shift()();

export function nextTask() {
  return new Promise((resolve) => {
    waiting.push(resolve);
    channel.port2.postMessage(null);
  });
}
