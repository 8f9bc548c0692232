// Gives the page the message-handler interface it posts to
// (window.webkit.messageHandlers.<name>.postMessage) on top of one QWebChannel
// object, "tarvelHost", and runs the host's calls into window.TarvelCM.

export interface HostObject {
  post(handlerName: string, bodyJson: string): void;
  request(handlerName: string, bodyJson: string, requestId: string): void;
  callResult(callId: string, resultJson: string, error: string): void;
  reply: { connect(fn: (requestId: string, replyJson: string, error: string) => void): void };
  callPage: { connect(fn: (callId: string, functionName: string, argsJson: string) => void): void };
}

// Messages the host answers; postMessage returns a promise for these.
export const REPLY_MESSAGES: ReadonlySet<string> = new Set([
  "tarvelCMResolveEmbed",
  "tarvelCMResolveNoteLink",
  "tarvelCMResolveTag",
  "tarvelCMSaveImage",
  "tarvelCMSaveDroppedFile",
  "tarvelCMChooseAsset",
  "tarvelCMSearchNotes",
  "tarvelCMSearchTags",
  "tarvelCMResolveBaseView",
]);

type Outgoing =
  | { kind: "post"; name: string; json: string }
  | { kind: "request"; name: string; json: string; id: string };

interface Pending {
  resolve(value: unknown): void;
  reject(error: Error): void;
}

export type PageTarget = () => Record<string, unknown> | undefined;

function encode(body: unknown): string {
  // undefined is not JSON; the host reads a missing body as null.
  const json = JSON.stringify(body === undefined ? null : body);
  return json === undefined ? "null" : json;
}

export class HostShim {
  private host: HostObject | null = null;
  private queue: Outgoing[] = [];
  private pending = new Map<string, Pending>();
  private nextRequestId = 1;
  readonly messageHandlers: Record<string, { postMessage(body?: unknown): unknown }>;

  constructor(private readonly target: PageTarget) {
    const handlerCache = new Map<string, { postMessage(body?: unknown): unknown }>();
    this.messageHandlers = new Proxy({} as Record<string, { postMessage(body?: unknown): unknown }>, {
      get: (_obj, prop) => {
        if (typeof prop !== "string") return undefined;
        let handler = handlerCache.get(prop);
        if (!handler) {
          handler = { postMessage: (body?: unknown) => this.postMessage(prop, body) };
          handlerCache.set(prop, handler);
        }
        return handler;
      },
      has: (_obj, prop) => typeof prop === "string",
    });
  }

  get isConnected(): boolean {
    return this.host !== null;
  }

  postMessage(name: string, body?: unknown): Promise<unknown> | undefined {
    const json = encode(body);
    if (!REPLY_MESSAGES.has(name)) {
      this.send({ kind: "post", name, json });
      return undefined;
    }
    const id = String(this.nextRequestId++);
    const promise = new Promise<unknown>((resolve, reject) => this.pending.set(id, { resolve, reject }));
    this.send({ kind: "request", name, json, id });
    return promise;
  }

  // Hooks the host object up and sends everything posted so far, in order.
  connect(host: HostObject): void {
    if (this.host) return;
    host.reply.connect((requestId, replyJson, error) => this.onReply(requestId, replyJson, error));
    host.callPage.connect((callId, functionName, argsJson) => {
      void this.onCallPage(callId, functionName, argsJson);
    });
    this.host = host;
    const queued = this.queue;
    this.queue = [];
    for (const item of queued) this.deliver(item);
  }

  private send(item: Outgoing): void {
    if (this.host) this.deliver(item);
    else this.queue.push(item);
  }

  private deliver(item: Outgoing): void {
    if (!this.host) return;
    if (item.kind === "post") this.host.post(item.name, item.json);
    else this.host.request(item.name, item.json, item.id);
  }

  private onReply(requestId: string, replyJson: string, error: string): void {
    const entry = this.pending.get(requestId);
    if (!entry) return;
    this.pending.delete(requestId);
    if (error) {
      entry.reject(new Error(error));
      return;
    }
    try {
      entry.resolve(replyJson === "" ? null : JSON.parse(replyJson));
    } catch (e) {
      entry.reject(e instanceof Error ? e : new Error(String(e)));
    }
  }

  // Runs window.TarvelCM[functionName](...args) and answers with its awaited value.
  async onCallPage(callId: string, functionName: string, argsJson: string): Promise<void> {
    let resultJson = "null";
    let error = "";
    try {
      const args = argsJson ? JSON.parse(argsJson) : [];
      const value = await this.invoke(functionName, Array.isArray(args) ? args : [args]);
      resultJson = encode(value);
    } catch (e) {
      error = e instanceof Error ? e.message || String(e) : String(e);
      if (!error) error = "error";
    }
    this.host?.callResult(callId, resultJson, error);
  }

  private invoke(functionName: string, args: unknown[]): unknown {
    const api = this.target();
    if (!api) throw new Error("window.TarvelCM is not defined");
    const call = (name: string, callArgs: unknown[]): unknown => {
      const fn = api[name];
      if (typeof fn !== "function") throw new Error(`TarvelCM.${name} is not a function`);
      return (fn as (...a: unknown[]) => unknown).apply(api, callArgs);
    };
    switch (functionName) {
      case "flushAndGetContent":
        // One step, so no edit can slip in between the flush and the read.
        call("flushPendingTableEdits", []);
        return call("getContent", []);
      case "setContentAndReady":
        call("setContent", args);
        return call("postContentReady", [args[1]]);
      case "setContentFromURLAndReady":
        return Promise.resolve(call("setContentFromURL", args)).then(() => call("postContentReady", [args[1]]));
      case "runFind": {
        // [query, replacement, options, command or null]: one find step.
        call("setFindQuery", args.slice(0, 3));
        const command = args[3];
        if (typeof command === "string" && command) {
          if (!["findNext", "findPrevious", "replaceNext", "replaceAll"].includes(command)) throw new Error(`unknown find command ${command}`);
          call(command, []);
        }
        return call("findStatus", []);
      }
      default:
        return call(functionName, args);
    }
  }
}

interface ChannelWindow {
  qt?: { webChannelTransport?: unknown };
  QWebChannel?: new (transport: unknown, ready: (channel: { objects: Record<string, unknown> }) => void) => unknown;
  webkit?: { messageHandlers?: unknown };
  setTimeout(fn: () => void, ms: number): unknown;
}

// Installs the shim on the page and connects it once Qt's transport and
// qwebchannel.js are there (the first-load document loads that script first).
export function installHostShim(win: ChannelWindow, target: PageTarget): HostShim {
  const shim = new HostShim(target);
  win.webkit = { messageHandlers: shim.messageHandlers };
  let tries = 0;
  const attempt = () => {
    const transport = win.qt?.webChannelTransport;
    const Channel = win.QWebChannel;
    if (transport && Channel) {
      new Channel(transport, (channel) => {
        const host = channel.objects["tarvelHost"] as HostObject | undefined;
        if (host) shim.connect(host);
      });
      return;
    }
    tries += 1;
    // Fast at first, then slower; a page without a host keeps queueing.
    win.setTimeout(attempt, tries < 100 ? 10 : 250);
  };
  attempt();
  return shim;
}
