// kestrine-lint --lsp driven by the protocol's reference client library, whose
// typed requests and notifications are the protocol's own: the reference
// beside each key (inlay hints), diagnostics the client asks for, and files
// watched for the server.
//
//   KESTRINE_LINT=... node --test tests/cli/lsp_reference_client_test.js
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const rpc = require('vscode-jsonrpc/node');
const lsp = require('vscode-languageserver-protocol');

const lint = process.env.KESTRINE_LINT;
assert.ok(lint, 'KESTRINE_LINT names the program');

const reference = 'Setup_OKBtn=OK\r\nAuthor=The author\r\nCS_Cancel=Cancel\r\n';

const folders = [];
process.on('exit', () => {
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

// A folder of its own: the document, its reference and the project file.
function folderWith(documentBytes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrine-client-'));
  folders.push(folder);
  fs.writeFileSync(path.join(folder, 'messages.ref'), reference, 'latin1');
  fs.writeFileSync(path.join(folder, 'kestrine-lint.toml'), 'texts-from = "messages.ref"\n');
  const document = path.join(folder, 'messages.test');
  fs.writeFileSync(document, Buffer.from(documentBytes, 'utf8'));
  return { folder, document, uri: 'file://' + document };
}

async function startServer(capabilities) {
  const child = spawn(lint, ['--lsp'], { stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const connection = rpc.createMessageConnection(
    new rpc.StreamMessageReader(child.stdout),
    new rpc.StreamMessageWriter(child.stdin));
  const server = { connection, registrations: [], hintRefreshes: 0, published: new Map() };
  connection.onRequest(lsp.RegistrationRequest.type, (params) => {
    server.registrations.push(...params.registrations);
  });
  connection.onRequest(lsp.InlayHintRefreshRequest.type, () => {
    server.hintRefreshes += 1;
  });
  connection.onNotification(lsp.PublishDiagnosticsNotification.type, (params) => {
    server.published.set(params.uri, params.diagnostics);
  });
  connection.listen();
  server.initialized = await connection.sendRequest(lsp.InitializeRequest.type, {
    processId: process.pid, rootUri: null, capabilities,
  });
  await connection.sendNotification(lsp.InitializedNotification.type, {});
  server.close = async () => {
    await connection.sendRequest(lsp.ShutdownRequest.type);
    await connection.sendNotification(lsp.ExitNotification.type);
    assert.equal(await exited, 0);
    connection.dispose();
  };
  return server;
}

function open(server, place, text) {
  return server.connection.sendNotification(lsp.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: place.uri, languageId: 'kestrine', version: 1, text },
  });
}

async function hints(server, place) {
  const found = await server.connection.sendRequest(lsp.InlayHintRequest.type, {
    textDocument: { uri: place.uri },
    range: { start: { line: 0, character: 0 }, end: { line: 1000, character: 0 } },
  });
  return found.map((hint) => `${hint.position.line}:${hint.position.character} ${hint.label}`);
}

test('inlay hints stand at the end of each key line, in the client\'s units', async () => {
  const cases = [
    { name: 'CR only', text: 'Setup_OKBtn=了解\rAuthor=x\r', encodings: ['utf-16'],
      hints: ['0:14 OK', '1:8 The author'] },
    { name: 'CR LF, an emoji and Japanese, UTF-16', text: 'Setup_OKBtn=😀日\r\nCS_Cancel=Cancel\r\n',
      encodings: ['utf-16'], hints: ['0:15 OK'] },
    { name: 'the same, UTF-8', text: 'Setup_OKBtn=😀日\r\nCS_Cancel=Cancel\r\n',
      encodings: ['utf-8', 'utf-16'], hints: ['0:19 OK'] },
  ];
  for (const row of cases) {
    const place = folderWith(row.text);
    const server = await startServer({ general: { positionEncodings: row.encodings } });
    assert.equal(server.initialized.capabilities.inlayHintProvider, true);
    await open(server, place, row.text);
    assert.deepEqual(await hints(server, place), row.hints, row.name);
    await server.close();
  }
});

test('a client that asks for diagnostics is answered them, and "unchanged" while they are', async () => {
  const text = 'Setup_OKBtn=a\r\nSetup_OKBtn=b\r\n';
  const place = folderWith(text);
  const server = await startServer({ textDocument: { diagnostic: { dynamicRegistration: false } } });
  assert.ok(server.initialized.capabilities.diagnosticProvider);
  await open(server, place, text);
  const ask = (previousResultId) => server.connection.sendRequest(
    lsp.DocumentDiagnosticRequest.type, { textDocument: { uri: place.uri }, previousResultId });
  const full = await ask(undefined);
  assert.equal(full.kind, 'full');
  assert.deepEqual(full.items.map((item) => item.code).sort(), ['duplicate', 'missing']);
  assert.deepEqual(await ask(full.resultId), { kind: 'unchanged', resultId: full.resultId });
  await server.connection.sendNotification(lsp.DidChangeTextDocumentNotification.type, {
    textDocument: { uri: place.uri, version: 2 },
    contentChanges: [{ range: { start: { line: 1, character: 0 }, end: { line: 2, character: 0 } },
      text: '' }],
  });
  const changed = await ask(full.resultId);
  assert.equal(changed.kind, 'full');
  assert.notEqual(changed.resultId, full.resultId);
  assert.deepEqual(changed.items.map((item) => item.code), ['missing']);
  assert.equal(server.published.size, 0, 'nothing is published to a client that asks');
  await server.close();
});

test('a reference changed on disk gives new hints, and the client is asked for them', async () => {
  const text = 'Setup_OKBtn=a\r\n';
  const place = folderWith(text);
  const server = await startServer({
    workspace: { didChangeWatchedFiles: { dynamicRegistration: true },
      inlayHint: { refreshSupport: true } },
  });
  await open(server, place, text);
  assert.deepEqual(await hints(server, place), ['0:13 OK']);
  const watched = server.registrations.flatMap(
    (registration) => registration.registerOptions.watchers.map((watcher) => watcher.globPattern));
  assert.deepEqual(watched, ['**/kestrine-lint.toml', path.join(place.folder, 'messages.ref')]);

  fs.writeFileSync(path.join(place.folder, 'messages.ref'), 'Setup_OKBtn=Okay\r\n');
  assert.deepEqual(await hints(server, place), ['0:13 OK'], 'read again only when told');
  await server.connection.sendNotification(lsp.DidChangeWatchedFilesNotification.type, {
    changes: [{ uri: 'file://' + path.join(place.folder, 'messages.ref'),
      type: lsp.FileChangeType.Changed }],
  });
  assert.deepEqual(await hints(server, place), ['0:13 Okay']);
  assert.equal(server.hintRefreshes, 1);
  await server.close();
});
