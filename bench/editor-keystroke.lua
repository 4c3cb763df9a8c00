-- Neovim's side of bench/editor-compare: opens DOC with LINT --lsp attached,
-- times its first diagnostics as the editor holds them, then five keystrokes'
-- (from the change to the editor holding the new diagnostics), and writes
-- "FIRST_MS KEYSTROKE_MEDIAN_MS" to standard output.
local lint = assert(os.getenv('LINT'))
local doc = assert(os.getenv('DOC'))
local published = 0
local client = vim.lsp.start_client({
  name = 'kestrine-lint', cmd = { lint, '--lsp' }, root_dir = vim.fn.fnamemodify(doc, ':h'),
  -- As the README sets it up.
  flags = { debounce_text_changes = 50 },
  handlers = {
    ['textDocument/publishDiagnostics'] = function(err, result, context, config)
      vim.lsp.diagnostic.on_publish_diagnostics(err, result, context, config)
      published = published + 1
    end,
  },
})
local clock = vim.loop.hrtime
local t0 = clock()
vim.cmd('edit ' .. vim.fn.fnameescape(doc))
local buf = vim.api.nvim_get_current_buf()
vim.lsp.buf_attach_client(buf, client)
assert(vim.wait(120000, function() return published >= 1 end, 1))
local first = (clock() - t0) / 1e6
local strokes = {}
for i = 1, 5 do
  local before = published
  local t = clock()
  vim.api.nvim_buf_set_text(buf, 100, 3, 100, 3, { 'x' })
  assert(vim.wait(120000, function() return published > before end, 1))
  table.insert(strokes, (clock() - t) / 1e6)
end
table.sort(strokes)
io.stdout:write(string.format('%.1f %.1f\n', first, strokes[3]))
vim.cmd('qa!')
